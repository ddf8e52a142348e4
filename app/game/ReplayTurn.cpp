/*
 * Restores the turn's playback, tells it to leave out its dialogs and has the application play it;
 * if the restore fails, it refuses before anything is started.
 */
#include "app/game/ReplayTurn.h"

#include "app/GameApp.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "world/HexPlayback.h"

namespace vx {

bool ReplayTurn::can() const
{
    return canReplayTurn();
}

ActOutcome ReplayTurn::act()
{
    if (!restorePlayback())
        return ActOutcome::refused;
    if (HexPlayback* playback = GameFlowState::instance()->currentPlayback.get())
        playback->leaveOutDialogs();
    if (GameApp* app = GameApp::instance())
        app->replayTurn();
    return ActOutcome::done;
}

} // namespace vx
