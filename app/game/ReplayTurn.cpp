#include "app/game/ReplayTurn.h"

#include "app/GameApp.h"
#include "app/game/GameStateFunctions.h"

namespace vx {

bool ReplayTurn::can() const
{
    return canReplayTurn();
}

bool ReplayTurn::act()
{
    if (!restorePlayback())
        return false;
    if (GameApp* app = GameApp::instance())
        app->replayTurn();
    return true;
}

} // namespace vx
