#include "app/screens/CountdownText.h"

#include "ui/Font.h"

#include <cstdio>
#include <memory>

namespace vx {

std::string CountdownText::format(int32_t seconds, const char* prefix)
{
    // A negative count would print minus signs in every field; the callers floor it first, and
    // this keeps any other caller's text readable.
    const int32_t s = seconds > 0 ? seconds : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%s%02d:%02d:%02d", prefix, s % 86400 / 3600, s % 3600 / 60, s % 60);
    return text;
}

Vector3i CountdownText::colour(int32_t seconds)
{
    return seconds < warningSeconds ? Vector3i{255, 0, 0} : Vector3i{0, 255, 0};
}

void CountdownText::show(TextControl& control, int32_t seconds, const std::string& text)
{
    // The warning colour goes on a font of the clock's own, so that a font object shared with
    // other controls keeps its colour.
    if (const std::shared_ptr<Font>& font = control.getFont()) {
        const Vector3i wanted = colour(seconds);
        if (!(font->color == wanted)) {
            auto own = std::make_shared<Font>(*font);
            own->color = wanted;
            control.font = own;
        }
    }
    control.setText(text);
}

} // namespace vx
