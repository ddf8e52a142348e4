#include "app/ConnectionUp.h"

#include "app/ConnectionManager.h"
#include "app/GameApp.h"
#include "brask/HasSlots.h"
#include "tessera/TesseraConductor.h"

namespace vx {

bool connectionDown()
{
    const GameApp* app = GameApp::instance();
    if (!app || !app->conductor || app->conductor->localGame)
        return false;
    if (app->conductor->state != TesseraConductor::stateConnected)
        return true;
    // Connected again, but the session is not back before its renewed login is answered.
    const ConnectionManager* manager = app->connectionManager.get();
    return manager && manager->state != ConnectionState::connected && manager->state != ConnectionState::idle;
}

bool followConnection(has_slots& receiver, const std::function<void()>& changed)
{
    GameApp* app = GameApp::instance();
    if (!app || !app->conductor)
        return false;
    receiver.track(app->conductor->connected.connect([changed] { changed(); }));
    receiver.track(app->conductor->disconnected.connect([changed](bool) { changed(); }));
    if (app->connectionManager) {
        receiver.track(app->connectionManager->reconnected.connect([changed] { changed(); }));
        receiver.track(app->connectionManager->loginFailed.connect([changed](const std::string&) { changed(); }));
    }
    return true;
}

} // namespace vx
