/*
 * Turns clicks on the three buttons into actions on the running game, reached through the root
 * screen that GameFlowState holds. Whether surrender is possible is polled on restore and at each
 * update, then asked once more at the click.
 */
#include "app/screens/InGameMenu.h"

#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/screens/GameUi3.h"
#include "app/screens/OrderMenu.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(InGameMenu)
VX_REGISTER_PERSISTABLE(InGameMenu)

namespace {

// The order menu of the root screen: the menu's choices are its buttons'.
OrderMenu* orderMenu()
{
    // Looked up afresh for each choice and null without a root screen, so callers test the result.
    const std::shared_ptr<GameUi3>& ui = GameFlowState::instance()->rootScreen;
    return ui ? ui->orderMenu.get() : nullptr;
}

} // namespace

bool InGameMenu::onRestored()
{
    addChild(false, resume);
    addChild(false, surrender);
    addChild(false, exit);
    updateSurrender();
    return Window::onRestored();
}

void InGameMenu::onCommand(int type, const std::string& childName)
{
    if (type != WindowCommandType::click) {
        Window::onCommand(type, childName);
        return;
    }
    if (childName == "resume") {
        close();
    } else if (childName == "surrender") {
        // The button shows the state of the last update; if surrender has become impossible since,
        // the click does nothing and the menu stays open.
        if (!canSurrender())
            return;
        close();
        if (OrderMenu* menu = orderMenu())
            menu->confirmSurrender();
    } else if (childName == "exit") {
        close();
        const std::shared_ptr<GameUi3>& ui = GameFlowState::instance()->rootScreen;
        OrderMenu* menu = orderMenu();
        // A replay is nobody's game to leave for good: it is left as its own controls leave it.
        if (menu && !(ui && ui->replayMode))
            menu->openExitDialog();
        else
            exitGame();
    } else {
        Window::onCommand(type, childName);
    }
}

bool InGameMenu::update(float seconds, const platform::Rect& parentRect)
{
    updateSurrender();
    return Window::update(seconds, parentRect);
}

bool InGameMenu::onKeyDown(const InputEvent& /*event*/)
{
    return true;
}

void InGameMenu::updateSurrender()
{
    const bool possible = canSurrender();
    // Runs at every update, so setEnabled is called only when the answer changes.
    if (surrender && surrender->enabled != possible)
        surrender->setEnabled(possible);
}

} // namespace vx
