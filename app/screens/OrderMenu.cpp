#include "app/screens/OrderMenu.h"

#include "app/GameApp.h"
#include "app/PaidCalls.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameQuestions.h"
#include "app/game/GameStateFunctions.h"
#include "app/screens/ExitGameDlg.h"
#include "app/screens/GameSurrender.h"
#include "brask/Trace.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"
#include "world/services/GameContext.h"

namespace vx {

VX_DEFINE_PERSISTABLE(OrderMenu)
VX_REGISTER_PERSISTABLE(OrderMenu)

namespace {

const char* const surrenderQuestion = "Are you sure you want to surrender?";

} // namespace

bool OrderMenu::onRestored()
{
    const std::pair<const char*, std::shared_ptr<Window>*> buttons[] = {
        {"surrender", &surrender}, {"submit", &submit}, {"undo", &undo}, {"playback", &playback}, {"buy", &buy}};
    for (const auto& [buttonName, member] : buttons) {
        if (!findDescendant(buttonName, *member) || !*member) {
            Trace::print("order menu %s has no %s button", name.c_str(), buttonName);
            return false;
        }
    }
    return Window::onRestored();
}

void OrderMenu::setEnabled(bool enabled)
{
    if (submit && !submitted)
        submit->setEnabled(enabled);
    for (const auto& button : {undo, playback}) {
        if (button)
            button->setEnabled(enabled);
    }
    // A surrendered game is surrendered once, and nothing bought in it would count.
    const bool surrendered = GameFlowState::instance()->surrenderPending;
    for (const auto& button : {surrender, buy}) {
        if (button)
            button->setEnabled(enabled && !surrendered);
    }
    disabled = !enabled;
}

bool OrderMenu::update(float seconds, const platform::Rect& parentRect)
{
    if (const CallsInFlight* flights = paidcalls::flights(); flights && !flights->empty()) {
        const int32_t gameId = GameContext::instance()->gameId;
        const std::pair<const std::shared_ptr<Window>&, paidcalls::Flight> held[] = {
            {submit, paidcalls::submitOrders(gameId)}, {surrender, paidcalls::surrender(gameId)}};
        for (const auto& [button, flight] : held)
            if (button && flights->holds(flight))
                button->setEnabled(false);
    }
    return Window::update(seconds, parentRect);
}

void OrderMenu::onCommand(int type, const std::string& childName)
{
    if (type != WindowCommandType::click) {
        Window::onCommand(type, childName);
        return;
    }
    if (childName == "submit") {
        submitTurnAfterAsking();
    } else if (childName == "undo") {
        openUndoDialog();
    } else if (childName == "surrender") {
        confirmSurrender();
    } else if (childName == "playback") {
        restorePlayback();
        if (GameApp* app = GameApp::instance())
            app->replayTurn();
    } else if (childName == "buy") {
        onBuy();
    } else if (childName == "exit") {
        openExitDialog();
    } else {
        Window::onCommand(type, childName);
    }
}

void OrderMenu::onSurrender()
{
    forgetGame(surrenderedGameId);
}

void OrderMenu::onBuy()
{
    if (GameApp* app = GameApp::instance())
        app->focusOnHeadquarters(true);
}

void OrderMenu::confirmSurrender()
{
    std::shared_ptr<MessageDialog> dialog = showMessageDialog(messagekind::okCancel, surrenderQuestion, true, false);
    if (!dialog)
        return;
    GameQuestions& questions = *GameQuestions::instance();
    // Asked about the game as it stands this turn: once the turn is processed the game may be won
    // or over, so the question goes with the turn. The root screen's order menu lives as long as
    // the program.
    dialog->okSignal.connect(questions.answer(GameQuestions::Until::turnEnds, [this] { surrenderGame(); }));
    questions.ask(dialog, GameQuestions::Until::turnEnds);
    WindowManager::instance()->addWindow(false, dialog);
}

void OrderMenu::surrenderGame()
{
    sendSurrender(*this, surrenderedGameId);
    markSurrendered();
}

void OrderMenu::openUndoDialog()
{
    createWindow("ui/main/undoDialog", WindowLayer::dialog);
}

void OrderMenu::openExitDialog()
{
    const GameContext& context = *GameContext::instance();
    const HexState* edit = context.editState.get();
    if (context.localGame || (edit && edit->gameOver) || GameFlowState::instance()->surrenderPending) {
        leaveGame();
        return;
    }
    const std::shared_ptr<ExitGameDlg> dialog = openDialog<ExitGameDlg>(ExitGameDlg::definitionName);
    if (!dialog)
        return;
    // Leaving for good surrenders: like the surrender question it goes with the turn it was asked in.
    GameQuestions& questions = *GameQuestions::instance();
    dialog->leavePermanently.connect(questions.answer(GameQuestions::Until::turnEnds, [this] { onExitPermanently(); }));
    dialog->leaveTemporarily.connect(questions.answer(GameQuestions::Until::turnEnds, [this] { onExitTemporarily(); }));
    questions.ask(dialog, GameQuestions::Until::turnEnds);
}

void OrderMenu::onExitPermanently()
{
    surrenderGame();
    leaveGame();
}

void OrderMenu::onExitTemporarily()
{
    leaveGame();
}

void OrderMenu::leaveGame()
{
    exitGame();
    if (surrender)
        surrender->setEnabled(true);
}

} // namespace vx
