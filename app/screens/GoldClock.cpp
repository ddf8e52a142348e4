/*
 * Shows a gold amount and the seconds left through two optional texts, which onRestored adds as
 * children; a setter whose text is missing does nothing.
 */
#include "app/screens/GoldClock.h"

#include "app/screens/CountdownText.h"

#include <cstdio>

namespace vx {

VX_DEFINE_PERSISTABLE(GoldClock)
VX_REGISTER_PERSISTABLE(GoldClock)

void GoldClock::setGold(int32_t amount)
{
    if (!gold)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", amount);
    gold->setText(text);
}

void GoldClock::setTimeRemaining(int32_t seconds)
{
    const int32_t count = seconds > 0 ? seconds : 0;
    // A count of -3 becomes 0 first, so after a shown 0 it stops here.
    if (shownSeconds == count || !remaining)
        return;
    CountdownText::show(*remaining, count, CountdownText::format(count));
    shownSeconds = count;
}

bool GoldClock::onRestored()
{
    if (gold)
        addChild(false, gold);
    if (remaining)
        addChild(false, remaining);
    return Window::onRestored();
}

} // namespace vx
