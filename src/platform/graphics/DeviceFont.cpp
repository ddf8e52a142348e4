#include "platform/graphics/DeviceFont.h"

#include "platform/graphics/TextFlags.h"
#include "platform/graphics/TextLayout.h"

#include <algorithm>

namespace vx::platform {

int DeviceFont::drawText(std::string_view text, Rect& rect, uint32_t flags, uint32_t color)
{
    return drawClipped(text, rect, nullptr, flags, color);
}

int DeviceFont::drawText(std::string_view text, Rect& rect, const Rect& clip, uint32_t flags, uint32_t color)
{
    return drawClipped(text, rect, &clip, flags, color);
}

int DeviceFont::drawClipped(std::string_view text, Rect& rect, const Rect* clip, uint32_t flags, uint32_t color)
{
    const TextLayout layout = TextLayout::make(*font_, text, rect, flags);
    const Rect& bounds = layout.bounds();
    if (flags & TextFlags::CalcRect) {
        // The box keeps the rectangle's corner: a centred or right-justified measure still
        // answers the width from the left edge.
        rect.right = rect.left + bounds.width();
        rect.bottom = rect.top + bounds.height();
        return bounds.height();
    }
    // Where the text may show: its rectangle, cut to the clip.
    Rect shown = rect;
    if (clip)
        shown = {std::max(rect.left, clip->left), std::max(rect.top, clip->top), std::min(rect.right, clip->right),
                 std::min(rect.bottom, clip->bottom)};
    if (digest_ && digest_->active()) {
        digest_->add(identity_.value());
        digest_->addText(text);
        digest_->add(rect);
        if (clip)
            digest_->add(shown);
        digest_->add(flags);
        digest_->add(color);
        digest_->add(digest_->target);
        return bounds.height();
    }
    // Wholly cut away: nothing to draw.
    if (clip && (shown.left >= shown.right || shown.top >= shown.bottom))
        return bounds.height();
    return draw(text, layout, shown, color) ? bounds.height() : 0;
}

} // namespace vx::platform
