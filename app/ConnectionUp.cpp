#include "app/ConnectionUp.h"

#include "app/ConnectionManager.h"
#include "app/GameApp.h"
#include "tessera/TesseraConductor.h"

namespace vx {

bool connectionUp()
{
    const GameApp* app = GameApp::instance();
    if (!app || !app->conductor || app->conductor->state != TesseraConductor::stateConnected)
        return false;
    // Connected again but not logged in again yet: a call would go ahead of the login.
    const ConnectionManager* manager = app->connectionManager.get();
    return !manager || manager->state == ConnectionState::connected || manager->state == ConnectionState::idle;
}

} // namespace vx
