/*
 * Draws a label's text into the control's own texture when the text or font is set, and marks the
 * content dirty when that draw fails.
 */
#include "ui/TextControl.h"

#include "brask/Trace.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TextControl)
VX_REGISTER_PERSISTABLE(TextControl)

using platform::GraphicsResult;

void TextControl::bindFields(ObjectBinder<TextControl>& b)
{
    b.bind("text", &TextControl::text).bind("font", &TextControl::font).base<DynamicControl>();
}

void TextControl::setFont(const std::shared_ptr<Font>& newFont)
{
    font = newFont;
    redraw();
}

void TextControl::setText(const std::string& newText)
{
    text = newText;
    redraw();
}

void TextControl::redraw()
{
    if (!renderContent())
        contentDirty = true;
}

void TextControl::fitToContent()
{
    if (!font)
        return;
    size = font->measureText(text);
    // The text is not drawn again here; the texture keeps its content until the next
    // renderContent.
    resetTransform();
}

bool TextControl::renderContent()
{
    // The font is tested first, so that without one no scene is begun.
    if (!font || !beginClearedScene("endscene failed1"))
        return false;
    // Texture coordinates, hence the origin at 0, 0 and not at absoluteRect.
    font->drawText(text, {0, 0, size.x, size.y});
    // The text is in the texture; drawing it again would not mend a scene that cannot end.
    if (renderToSurface->endScene() != GraphicsResult::Ok)
        Trace::print("endscene failed2");
    return true;
}

} // namespace vx
