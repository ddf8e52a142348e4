/*
 * Links a persisted text control into the window's children at restore.
 */
#include "ui/TextBackground.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TextBackground)
VX_REGISTER_PERSISTABLE(TextBackground)

void TextBackground::bindFields(ObjectBinder<TextBackground>& b)
{
    b.bind("textControl", &TextBackground::textControl).base<Window>();
}

bool TextBackground::onRestored()
{
    // A second restore adds no duplicate, because linking skips a child already in the list.
    if (textControl)
        addChild(false, textControl);
    return Window::onRestored();
}

} // namespace vx
