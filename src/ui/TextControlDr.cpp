/*
 * Draws a label's text directly at each render, so a changed text or font needs no redraw call.
 */
#include "ui/TextControlDr.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TextControlDr)
VX_REGISTER_PERSISTABLE(TextControlDr)

void TextControlDr::bindFields(ObjectBinder<TextControlDr>& b)
{
    b.bind("text", &TextControlDr::text).bind("font", &TextControlDr::font).base<Control>();
}

void TextControlDr::render(std::vector<Matrix32>& transforms, const RenderContext& context, float parentAlpha)
{
    // Window::render tests show for its own drawing only, so the text needs its own test.
    if (show && font)
        font->drawText(text, absoluteRect);
    Window::render(transforms, context, parentAlpha);
}

void TextControlDr::fitToContent()
{
    if (!font)
        return;
    size = font->measureText(text);
    resetTransform();
}

} // namespace vx
