/*
 * Turns a finished game's state into a results table, a banner with its sound, and two cause
 * texts. One pass over the players builds the rows and also finds out whether the viewed player
 * won, so the banner is chosen after the loop. The window is hidden on exit and reused, which is
 * why each fill starts by clearing the list.
 */
#include "app/screens/GameOver.h"

#include "app/game/GameStateFunctions.h"
#include "audio/SoundManager.h"
#include "ui/WindowCommandType.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/Teams.h"
#include "world/services/ClientSession.h"
#include "world/services/PlayerNames.h"

namespace vx {

VX_DEFINE_PERSISTABLE(GameOver)
VX_REGISTER_PERSISTABLE(GameOver)

namespace {

// Shows one banner with its "open" and closes the other.
void showBanner(const std::shared_ptr<Window>& shown, const std::shared_ptr<Window>& hidden)
{
    // Either banner may be absent; the other is still switched.
    if (shown)
        shown->setShown(true, false);
    if (hidden)
        hidden->setShown(false, false);
}

void writeText(const std::shared_ptr<TextControl>& control, const std::string& text)
{
    if (!control)
        return;
    control->setText(text); // redrawn at once
}

} // namespace

std::string GameOver::endCauseText(GameOutcome::EndCause cause)
{
    switch (cause) {
    case GameOutcome::EndCause::VictoryPoints: return "victory points";
    case GameOutcome::EndCause::PlayerCount: return "player count";
    case GameOutcome::EndCause::Inactivity: return "inactivity";
    case GameOutcome::EndCause::TurnLimit: return "turn limit";
    }
    // Reached only by a value outside the listed causes, which gives an empty text.
    return "";
}

std::string GameOver::winCauseText(GameOutcome::WinCause cause)
{
    switch (cause) {
    case GameOutcome::WinCause::SoleSurvivor: return "sole survivor";
    case GameOutcome::WinCause::VictoryPoints: return "victory points";
    // The tie-breaks say what they broke: a game ends level on points at its turn limit.
    case GameOutcome::WinCause::GoldEarned: return goldEarnedTieBreak;
    case GameOutcome::WinCause::CoinToss: return coinTossTieBreak;
    }
    return "";
}

void GameOver::fillResults(const HexState& state)
{
    const uint32_t viewed = ClientSession::instance()->viewedPlayerId;
    const int32_t winners = state.outcome.winningTeam;
    // Stays false unless the viewed player is met in the loop, so a viewer who is not among the
    // players gets the defeat banner and sound.
    bool viewedWon = false;
    if (playerList)
        playerList->clear();
    for (const int32_t id : state.playerIds(false)) {
        // An id without a player gives no row and cannot affect the banner.
        const Player* player = state.findPlayer(static_cast<uint32_t>(id));
        if (!player)
            continue;
        // Victory belongs to the team: if team 2 won, each player of team 2 gets "victory" in the
        // last cell, whatever their own points.
        const bool won = player->team == winners;
        if (player->id == viewed && won)
            viewedWon = true;
        ListRow row;
        row.key = id;
        // The cells go by position: name, points, gold earned, kills, team, result. A new value in
        // the middle would shift those after it.
        row.cells = {{PlayerNames::instance()->getName(player->id)}, {std::to_string(player->victoryPoints)},
            {std::to_string(player->goldEarned)}, {std::to_string(player->totalKills())},
            {Teams::teamName(player->team)}, {won ? "victory" : "defeat"}};
        if (playerList)
            playerList->addRow(row);
    }

    if (viewedWon)
        showBanner(victory, defeat);
    else
        showBanner(defeat, victory);
    // The sound plays on each call, so filling the table again for the same game would repeat it.
    SoundManager::instance()->play(viewedWon ? "victory" : "defeat", SoundCategory::Unscaled, 1.0f, false);

    writeText(endCause, endCauseText(state.outcome.endCause));
    writeText(winCause, winCauseText(state.outcome.winCause));
}

void GameOver::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "exit") {
        // Hidden, not closed: the root screen keeps this window as its child and shows it again
        // at the next game over of the run.
        setShown(false, false);
        exitGame();
        return;
    }
    Window::onCommand(type, commandName);
}

bool GameOver::onRestored()
{
    // The parts are converted to Window pointers so that one loop can add them all, and those the
    // definition leaves out are skipped.
    for (const std::shared_ptr<Window>& part :
        {victory, defeat, std::shared_ptr<Window>(playerList), std::shared_ptr<Window>(endCause),
            std::shared_ptr<Window>(winCause)}) {
        if (part)
            addChild(false, part);
    }
    // A starting state only; fillResults picks the banner again from the outcome.
    showBanner(victory, defeat);
    return Window::onRestored();
}

} // namespace vx
