/*
 * Turns a click or the Enter key into one of two signals and then closes, leaving the action to
 * whoever connected. The permanent answer depends on canSurrender, which drives the button's state
 * at restore and on each update and is tested again when the answer is given.
 */
#include "app/screens/ExitGameDlg.h"

#include "app/game/GameStateFunctions.h"
#include "app/screens/EnableWindow.h"
#include "brask/InputEvent.h"
#include "brask/Trace.h"
#include "ui/DialogKeys.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ExitGameDlg)
VX_REGISTER_PERSISTABLE(ExitGameDlg)

bool ExitGameDlg::onRestored()
{
    followTheSurrenderRule();
    return Window::onRestored();
}

bool ExitGameDlg::update(float seconds, const platform::Rect& parentRect)
{
    // The rule can change while the dialog is open, so the button is brought up to date on each
    // update.
    followTheSurrenderRule();
    return Window::update(seconds, parentRect);
}

void ExitGameDlg::followTheSurrenderRule()
{
    // Leaving for good is the surrender: offered as the surrender is (the connection up, none
    // under way, the game not over).
    std::shared_ptr<Window> button;
    if (findDescendant("permanently", button))
        followRule(button, canSurrender());
}

void ExitGameDlg::leaveForGood()
{
    // Enter gets here without passing the button, so its disabled state is not enough. On refusal
    // nothing is emitted and the dialog stays open.
    if (!canSurrender()) {
        Trace::print("leave the game: no surrender now");
        return;
    }
    leavePermanently();
    close();
}

void ExitGameDlg::onCommand(int type, const std::string& childName)
{
    if (type == WindowCommandType::click && childName == "permanently") {
        leaveForGood();
    } else if (type == WindowCommandType::click && childName == "temporarily") {
        leaveTemporarily();
        close();
    } else if (type == WindowCommandType::click && childName == "cancel") {
        close();
    } else {
        Window::onCommand(type, childName);
    }
}

bool ExitGameDlg::onKeyDown(const InputEvent& event)
{
    if (event.a == dialogkeys::enter)
        leaveForGood();
    return true;
}

} // namespace vx
