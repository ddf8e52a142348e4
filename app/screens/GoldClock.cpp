#include "app/screens/GoldClock.h"

#include <string>

namespace vx {

VX_REGISTER_PERSISTABLE(GoldClock)

void GoldClock::setGold(int32_t amount)
{
    if (gold)
        gold->setText(std::to_string(amount));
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
