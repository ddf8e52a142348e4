#pragma once

#include "ui/TextControl.h"
#include "ui/Window.h"

#include <memory>

namespace vx {

// A window that adopts a text control as its child, so that a background and a text travel
// together. Its size and the text's place come from the definition and from layout.
class TextBackground : public Window {
    VX_PERSISTABLE(TextBackground)

public:
    static void bindFields(ObjectBinder<TextBackground>& b);

    // Adds the text control as the last child (drawn over the others), then restores as a window.
    bool onRestored() override;

    std::shared_ptr<TextControl> textControl;
};

} // namespace vx
