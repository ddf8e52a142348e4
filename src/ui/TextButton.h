#pragma once

#include "ui/ButtonControl.h"
#include "ui/TextControlDr.h"

#include <memory>
#include <string>

namespace vx {

// A push button with a caption: at restore it gets a click-through direct-drawn text control as
// its last child, held on all four edges so that it covers the button whatever its size, and
// drawn over the state look.
class TextButton : public ButtonControl {
    VX_PERSISTABLE(TextButton)

public:
    static void bindFields(ObjectBinder<TextButton>& b);

    TextButton() = default;

    // Makes the caption (once: a later call gives the same caption the current font and text),
    // then the restore of the push button.
    bool onRestored() override;

    std::shared_ptr<Font> font;
    std::string text;
    // The caption; owners change its text and font after restore.
    std::shared_ptr<TextControlDr> textChild;
};

} // namespace vx
