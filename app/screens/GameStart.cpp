#include "app/screens/GameStart.h"

#include <cstdio>

namespace vx {

VX_REGISTER_PERSISTABLE(GameStart)

void GameStart::setTimeRemaining(int32_t seconds)
{
    secondsRemaining = seconds > 0 ? seconds : 0;
    if (!remaining)
        return;
    if (secondsRemaining == 0) {
        remaining->setText("Waiting For Game To Start");
        return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "Remaining: %02d:%02d:%02d", secondsRemaining / 3600,
        secondsRemaining % 3600 / 60, secondsRemaining % 60);
    remaining->setText(text);
}

bool GameStart::onRestored()
{
    if (remaining)
        addChild(false, remaining);
    return Window::onRestored();
}

} // namespace vx
