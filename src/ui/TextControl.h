#pragma once

#include "ui/DynamicControl.h"
#include "ui/Font.h"

#include <memory>
#include <string>

namespace vx {

// A label whose text is drawn once into the control's texture and then shown like any textured
// window, so it fades, scales and moves with its window. Line feeds break lines; long lines wrap
// at words within the control's width. Changing the text or the font's colour takes a
// renderContent (setText does both); the size changes only through fitToContent.
class TextControl : public DynamicControl {
    VX_PERSISTABLE(TextControl)

public:
    static void bindFields(ObjectBinder<TextControl>& b);

    TextControl() = default;
    // A copy shows the same text with the same font object.
    TextControl(const TextControl&) = default;

    // Replaces the font and draws the text with it at once.
    void setFont(const std::shared_ptr<Font>& newFont);
    const std::shared_ptr<Font>& getFont() const { return font; }
    // Replaces the text and draws it at once.
    void setText(const std::string& newText);

    // The window's size becomes the text's measured size (at most 2048 pixels wide).
    void fitToContent() override;
    // Clears the texture to transparent and draws the text into the window-sized part of it;
    // false without a texture or a font, or when the scene cannot begin or the clear fails.
    bool renderContent() override;

    std::shared_ptr<Font> font;
    std::string text;

private:
    // renderContent for a caller: a draw that fails is left to the next update.
    void redraw();
};

} // namespace vx
