#pragma once

#include "ui/WindowButton.h"

#include <memory>
#include <string>

namespace vx {

class Font;

// A window button whose caption is shown by its child named "text" (a direct-drawn text control)
// and whose width can be fitted to the caption with a margin on both sides.
class TextWindowButton : public WindowButton {
    VX_PERSISTABLE(TextWindowButton)

public:
    static void bindFields(ObjectBinder<TextWindowButton>& b);

    TextWindowButton() = default;

    // Stores the caption and shows it in the "text" child; the width is not fitted again.
    void setText(const std::string& newText);
    const std::string& getText() const { return text; }
    // Width = max(measured caption, 44) + 2 x margin, laid out against the whole screen; the
    // height stays. Nothing without a "text" child that has a font.
    void fitToContent() override;

    bool onRestored() override;

    const std::shared_ptr<Window>& getTextChild() const { return textChild; }

    std::string text;
    int32_t margin = 0;

private:
    std::shared_ptr<Font> textFont() const;

    std::shared_ptr<Window> textChild;
};

} // namespace vx
