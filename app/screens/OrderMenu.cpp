#include "app/screens/OrderMenu.h"

#include "app/GameApp.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameWindows.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/RedoEdit.h"
#include "app/game/ReplayTurn.h"
#include "app/game/SubmitTurn.h"
#include "app/game/Surrender.h"
#include "app/game/UndoAll.h"
#include "app/game/UndoEdit.h"
#include "app/screens/EnableWindow.h"
#include "app/screens/ExitGameDlg.h"
#include "brask/Trace.h"
#include "ui/ShowMessageDialog.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "ui/WindowOpening.h"
#include "world/services/GameContext.h"

#include <tuple>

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
    disabled = !enabled;
    followTheRules();
}

void OrderMenu::followTheRules()
{
    // The actions' buttons follow the game's rules; the menu as a whole may be off besides (the
    // turn being processed, the game over).
    const std::pair<const std::shared_ptr<Window>&, bool> buttons[] = {
        {submit, !submitted && SubmitTurn().can()},
        {surrender, canSurrender()},
        {buy, canBuy()},
        // The undo dialog offers undo, redo and undo all: open while one of them may be.
        {undo, UndoAll().can() || UndoEdit().can() || RedoEdit().can()},
        {playback, ReplayTurn().can()},
    };
    for (const auto& [button, allowed] : buttons) {
        followRule(button, !disabled && allowed);
    }
}

void OrderMenu::setSubmitted(bool isSubmitted)
{
    submitted = isSubmitted;
    followTheRules();
}

bool OrderMenu::update(float seconds, const platform::Rect& parentRect)
{
    followTheRules();
    return Window::update(seconds, parentRect);
}

void OrderMenu::onCommand(int type, const std::string& childName)
{
    if (type != WindowCommandType::click) {
        Window::onCommand(type, childName);
        return;
    }
    // A click asks the rule again: the button may not have followed it yet this frame.
    if (childName == "submit") {
        // The button follows the submission's rule and flight; a refusal is said by its answer.
        if (!disabled && !submitted)
            std::ignore = SubmitTurn().run();
    } else if (childName == "undo") {
        if (!disabled)
            openUndoDialog();
    } else if (childName == "surrender") {
        if (!disabled && canSurrender())
            confirmSurrender();
    } else if (childName == "playback") {
        if (!disabled)
            std::ignore = ReplayTurn().run();
    } else if (childName == "buy") {
        onBuy();
    } else if (childName == "exit") {
        openExitDialog();
    } else {
        Window::onCommand(type, childName);
    }
}

void OrderMenu::onBuy()
{
    if (disabled || !canBuy())
        return;
    if (GameApp* app = GameApp::instance())
        app->focusOnHeadquarters(true);
}

void OrderMenu::confirmSurrender()
{
    std::shared_ptr<MessageDialog> dialog = makeMessageDialog(messagekind::okCancel, surrenderQuestion, true);
    if (!dialog)
        return;
    // Asked about the game as it stands this turn: once the turn is processed the game may be won
    // or over, so the question goes with the turn. The root screen's order menu lives as long as
    // the program.
    dialog->okSignal.connect(
        GameWindows::instance()->answer(GameWindows::Until::turnEnds, [this] {
            // The buttons follow the rules, which follow the call's flight and its answer.
            std::ignore = surrenderGame();
        }));
    WindowManager::instance()->addWindow(false, dialog, GameWindows::thisTurn());
}

ActOutcome OrderMenu::surrenderGame()
{
    // Asked again when the answer comes: the game may be over or surrendered by now.
    return Surrender(*this, surrenderedGameId).run();
}

void OrderMenu::openUndoDialog()
{
    // The undo dialog acts on this turn's edits: it goes with the turn.
    createWindow("ui/main/undoDialog", WindowLayer::dialog, GameWindows::thisTurn());
}

void OrderMenu::openExitDialog()
{
    const GameContext& context = *GameContext::instance();
    const HexState* edit = context.editState.get();
    if (context.localGame || (edit && edit->gameOver) || GameFlowState::instance()->surrenderPending) {
        leaveGame();
        return;
    }
    // Leaving for good surrenders: like the surrender question it goes with the turn it was asked in.
    const std::shared_ptr<ExitGameDlg> dialog =
        openDialog<ExitGameDlg>(ExitGameDlg::definitionName, GameWindows::thisTurn());
    if (!dialog)
        return;
    GameWindows& windows = *GameWindows::instance();
    dialog->leavePermanently.connect(windows.answer(GameWindows::Until::turnEnds, [this] { onExitPermanently(); }));
    dialog->leaveTemporarily.connect(windows.answer(GameWindows::Until::turnEnds, [this] { onExitTemporarily(); }));
}

void OrderMenu::onExitPermanently()
{
    if (surrenderGame() == ActOutcome::refused)
        Trace::print("leaving game %d for now: its surrender was refused", GameContext::instance()->gameId);
    leaveGame();
}

void OrderMenu::onExitTemporarily()
{
    leaveGame();
}

void OrderMenu::leaveGame()
{
    exitGame();
}

} // namespace vx
