#include "platform/graphics/DeviceFont.h"

#include "platform/graphics/TextFlags.h"
#include "platform/graphics/TextLayout.h"

namespace vx::platform {

int DeviceFont::drawText(std::string_view text, Rect& rect, uint32_t flags, uint32_t color)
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
    if (digest_ && digest_->active()) {
        digest_->add(identity_.value());
        digest_->addText(text);
        digest_->add(rect);
        digest_->add(flags);
        digest_->add(color);
        digest_->add(digest_->target);
        return bounds.height();
    }
    return draw(text, layout, rect, color) ? bounds.height() : 0;
}

} // namespace vx::platform
