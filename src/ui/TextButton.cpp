#include "ui/TextButton.h"

#include "ui/AttachController.h"
#include "ui/Font.h"
#include "ui/TextControlDr.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(TextButton)
VX_REGISTER_PERSISTABLE(TextButton)

void TextButton::bindFields(ObjectBinder<TextButton>& b)
{
    b.bind("font", &TextButton::font).bind("text", &TextButton::text).base<ButtonControl>();
}

bool TextButton::onRestored()
{
    // Restored twice (the pop-up menu restores items the factory already restored), a button
    // keeps its one caption rather than drawing a second over it.
    const bool ownCaption = textChild &&
        std::find(children.begin(), children.end(), std::static_pointer_cast<Window>(textChild)) != children.end();
    if (!ownCaption) {
        textChild = std::make_shared<TextControlDr>();
        textChild->onRestored();
        textChild->clickThrough = true;
        auto attach = std::make_shared<AttachController>();
        attach->top = Edge(true, 0);
        attach->left = Edge(true, 0);
        attach->bottom = Edge(true, 0);
        attach->right = Edge(true, 0);
        textChild->addController(attach);
    }
    textChild->setFont(font);
    textChild->text = text;
    addChild(false, textChild);
    return ButtonControl::onRestored();
}

} // namespace vx
