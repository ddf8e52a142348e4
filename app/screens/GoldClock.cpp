#include "app/screens/GoldClock.h"

#include "brask/ui/Font.h"

#include <cstdio>
#include <memory>
#include <string>

namespace vx {

VX_REGISTER_PERSISTABLE(GoldClock)

void GoldClock::setGold(int32_t amount)
{
    if (gold)
        gold->setText(std::to_string(amount));
}

void GoldClock::setTimeRemaining(int32_t seconds)
{
    if (!remaining)
        return;
    const int32_t shown = seconds > 0 ? seconds : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", shown / 3600, shown % 3600 / 60, shown % 60);
    // The warning colour goes on a font of the clock's own, so that fonts shared by definitions
    // keep theirs.
    const std::shared_ptr<Font>& font = remaining->getFont();
    if (font) {
        const Vector3i colour = shown < 30 ? Vector3i{255, 0, 0} : Vector3i{0, 255, 0};
        if (!(font->color == colour)) {
            auto own = std::make_shared<Font>(*font);
            own->color = colour;
            remaining->font = own;
        }
    }
    remaining->setText(text);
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
