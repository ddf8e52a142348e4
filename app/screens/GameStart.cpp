/*
 * Switches a panel between a countdown and a waiting message, driven by repeated calls with the
 * seconds left. The waiting flag limits heading and visibility changes to the moment of a switch,
 * and the last count shown prevents needless redrawing.
 */
#include "app/screens/GameStart.h"

#include "app/game/GameStateFunctions.h"
#include "app/screens/CountdownText.h"
#include "ui/WindowCommandType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(GameStart)
VX_REGISTER_PERSISTABLE(GameStart)

void GameStart::setTimeRemaining(int32_t seconds)
{
    if (seconds <= 0) {
        if (!waiting) {
            if (heading)
                heading->setText("Waiting For Game To Start");
            waiting = true;
            // Hidden, not closed for good: a later schedule shows the same countdown again.
            if (remaining)
                remaining->setShown(false, false);
        }
        // Any negative count becomes 0, so going from 0 to -5 draws nothing new.
        seconds = 0;
    } else if (waiting) {
        if (heading)
            heading->setText("Game Scheduled");
        waiting = false;
        if (remaining)
            remaining->setShown(true, false);
    }
    // A second call with 10 stops here, while 9 is drawn and remembered.
    if (shownSeconds == seconds || !remaining)
        return;
    CountdownText::show(*remaining, seconds, CountdownText::format(seconds, "Remaining: "));
    shownSeconds = seconds;
}

bool GameStart::onRestored()
{
    if (remaining)
        addChild(false, remaining);
    findChild("heading", heading);
    // Clearing the flag first makes the call with 0 count as a switch, which writes the waiting
    // heading and hides the countdown.
    waiting = false;
    setTimeRemaining(0);
    return Window::onRestored();
}

void GameStart::onCommand(int type, const std::string& commandName)
{
    if (type == WindowCommandType::click && commandName == "exit") {
        exitGame();
        return;
    }
    Window::onCommand(type, commandName);
}

} // namespace vx
