/*
 * Keeps a button's caption in step with a text child found by name, and fits the button's width to
 * it. The child may be either kind of text control, so each access tries both casts.
 */
#include "ui/TextWindowButton.h"

#include "ui/Font.h"
#include "ui/ScreenRect.h"
#include "ui/TextControl.h"
#include "ui/TextControlDr.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(TextWindowButton)
VX_REGISTER_PERSISTABLE(TextWindowButton)

namespace {
constexpr int32_t minimumTextWidth = 44;
}

void TextWindowButton::bindFields(ObjectBinder<TextWindowButton>& b)
{
    b.bind("text", &TextWindowButton::text).bind("margin", &TextWindowButton::margin).base<WindowButton>();
}

void TextWindowButton::setText(const std::string& newText)
{
    text = newText;
    // Definitions use the direct-drawn label; a textured one shows the caption as well.
    if (auto direct = std::dynamic_pointer_cast<TextControlDr>(textChild))
        direct->text = text;
    else if (auto textured = std::dynamic_pointer_cast<TextControl>(textChild))
        textured->setText(text);
}

std::shared_ptr<Font> TextWindowButton::textFont() const
{
    if (auto direct = std::dynamic_pointer_cast<TextControlDr>(textChild))
        return direct->getFont();
    if (auto textured = std::dynamic_pointer_cast<TextControl>(textChild))
        return textured->getFont();
    // No child, or one of another kind; fitToContent then leaves the size alone.
    return nullptr;
}

void TextWindowButton::fitToContent()
{
    const std::shared_ptr<Font> font = textFont();
    if (!font)
        return;
    const Vector2i measured = font->measureText(text);
    // A caption measured at 30 with a margin of 8 gives 44 + 16 = 60.
    size.x = std::max(measured.x, minimumTextWidth) + 2 * margin;
    resetTransform();
    const Vector2i screen = ScreenRect::instance()->size();
    layout(screen, {0, 0, screen.x, screen.y});
}

bool TextWindowButton::onRestored()
{
    // A failed search leaves its output alone, so a child from an earlier restore is let go first.
    textChild.reset();
    findDescendant("text", textChild);
    // Hands the restored caption to the child just found.
    setText(text);
    return WindowButton::onRestored();
}

} // namespace vx
