/*
 * Turns the replay buttons and the player picker into requests to the application. Each request
 * for another turn or view disables the controls, and setStep() or setNavigationEnabled(true)
 * enables the step buttons again from step and turnCount. setPublishers() fills the picker with
 * names, which onPlayerChosen() translates back into player ids.
 */
#include "app/screens/ReplayGame.h"

#include "app/GameApp.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/ReplayTurn.h"
#include "brask/VxError.h"
#include "ui/WindowCommandType.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/PlayerNames.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(ReplayGame)
VX_REGISTER_PERSISTABLE(ReplayGame)

namespace {

void enable(const std::shared_ptr<Window>& window, bool enabled)
{
    if (window)
        window->setEnabled(enabled);
}

} // namespace

bool ReplayGame::onRestored()
{
    findDescendant("next", next);
    findDescendant("nextSkip", nextSkip);
    findDescendant("previousSkip", previousSkip);
    findDescendant("previous", previous);
    findChild("playersCombo", playersCombo);
    if (playersCombo)
        playersCombo->selectionChanged.connect(this, &ReplayGame::onPlayerChosen);
    return Window::onRestored();
}

void ReplayGame::onOpenStart()
{
    // The same step is set again for its effect on the buttons, which are worked out anew from
    // step and turnCount.
    setStep(step);
    enable(playersCombo, true);
}

void ReplayGame::setStep(int32_t newStep)
{
    // turnCount is read below, so it has to be current before this call; changing it alone leaves
    // the buttons as they were.
    step = newStep;
    // The loaded state is that of turn step + 1: "previous" never asks for a turn below 2 and
    // "next" never for one past the game's current turn + 1.
    enable(previous, step > 1);
    // Step 6 is the first to allow a skip back: turn 7 is loaded and step - 4 asks for turn 2.
    enable(previousSkip, step > 5);
    enable(next, step < turnCount);
    // With turnCount 10, step 4 still allows the skip, which asks for turn 10; step 5 does not.
    enable(nextSkip, step + 5 < turnCount);
}

void ReplayGame::setNavigationEnabled(bool enabled)
{
    if (enabled) {
        setStep(step);
        enable(playersCombo, true);
        return;
    }
    disableStepButtons();
}

void ReplayGame::disableStepButtons()
{
    enable(next, false);
    enable(nextSkip, false);
    enable(previous, false);
    enable(previousSkip, false);
    // The picker goes with the step buttons, so no other view can be picked while a request is
    // under way.
    enable(playersCombo, false);
}

void ReplayGame::requestTurn(int32_t turn)
{
    if (GameApp* app = GameApp::instance())
        app->requestDebugGameState(turn);
}

void ReplayGame::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click) {
        if (commandName == "next") {
            // Turn step + 1 is loaded, so the next one is step + 2: at step 4, turn 5 is loaded
            // and turn 6 is requested.
            requestTurn(step + 2);
            disableStepButtons();
            return;
        }
        if (commandName == "nextSkip") {
            requestTurn(step + 6);
            setNavigationEnabled(false);
            return;
        }
        if (commandName == "previous") {
            requestTurn(step);
            setNavigationEnabled(false);
            return;
        }
        if (commandName == "previousSkip") {
            requestTurn(step - 4);
            setNavigationEnabled(false);
            return;
        }
        if (commandName == "replay") {
            // The controls are disabled only when the outcome is done; after another outcome they
            // stay as they are.
            if (ReplayTurn().run() == ActOutcome::done)
                setNavigationEnabled(false);
            return;
        }
        if (commandName == "exit") {
            exitGame();
            return;
        }
    }
    Window::onCommand(type, commandName);
}

void ReplayGame::setPublishers(const std::vector<int32_t>& ids, uint32_t viewed, int32_t minTeams)
{
    // A viewed player who is not in the list counts as everybody.
    if (std::find(ids.begin(), ids.end(), static_cast<int32_t>(viewed)) == ids.end())
        viewed = 0;
    const ClientSession& session = *ClientSession::instance();
    const bool published = !GameContext::instance()->publishers.empty();
    std::vector<std::string> names;
    int selected = 0;
    bool anyViewable = false;
    for (const int32_t id : ids) {
        const uint32_t player = static_cast<uint32_t>(id);
        if (published || player == session.playerId || session.superUser)
            anyViewable = true;
        // The size before the push is the index this name gets: for ids 7 and 9 with 9 viewed,
        // selected becomes 1.
        if (player == viewed)
            selected = static_cast<int>(names.size());
        names.push_back(PlayerNames::instance()->getName(player));
    }
    if (!anyViewable)
        throw VxError("no players have published this replay");
    // One past the last player is the place the everybody entry takes when it is added below.
    if (viewed == 0)
        selected = static_cast<int>(names.size());
    if (minTeams > 1 || session.superUser)
        names.emplace_back(everybody);
    if (playersCombo)
        playersCombo->setChoices(std::move(names), selected);
}

void ReplayGame::onPlayerChosen()
{
    if (!playersCombo)
        return;
    const std::string text = playersCombo->current ? playersCombo->current->text : std::string();
    const uint32_t id = text == everybody ? 0 : PlayerNames::instance()->findPlayerId(text);
    // Choosing the view already shown ends here, before the controls are disabled for a request
    // that is not made.
    if (id == ClientSession::instance()->viewedPlayerId)
        return;
    disableStepButtons();
    if (GameApp* app = GameApp::instance())
        app->debugViewPlayer(id);
}

} // namespace vx
