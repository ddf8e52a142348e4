#include "app/screens/GameOver.h"

#include "world/HexState.h"
#include "world/Player.h"
#include "world/services/ClientSession.h"

namespace vx {

VX_REGISTER_PERSISTABLE(GameOver)

void GameOver::fillResults(const HexState& state)
{
    const Player* viewed = state.findPlayer(ClientSession::instance()->viewedPlayerId);
    const bool won = viewed && viewed->team == state.outcome.winningTeam;
    if (victory)
        victory->setShown(viewed && won, true);
    if (defeat)
        defeat->setShown(viewed && !won, true);
    if (endCause)
        endCause->setText(GameOutcome::endCauseName(state.outcome.endCause));
    if (winCause)
        winCause->setText(GameOutcome::winCauseName(state.outcome.winCause));
}

bool GameOver::onRestored()
{
    for (const std::shared_ptr<Window>& part :
        {victory, defeat, std::shared_ptr<Window>(playerList), std::shared_ptr<Window>(endCause),
            std::shared_ptr<Window>(winCause)}) {
        if (part)
            addChild(false, part);
    }
    return Window::onRestored();
}

} // namespace vx
