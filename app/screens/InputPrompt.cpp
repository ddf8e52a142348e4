/*
 * Makes children of whichever of the two text lines the definition supplied; setting the texts
 * skips a line that is absent.
 */
#include "app/screens/InputPrompt.h"

namespace vx {

VX_DEFINE_PERSISTABLE(InputPrompt)
VX_REGISTER_PERSISTABLE(InputPrompt)

void InputPrompt::setPrompts(const std::string& first, const std::string& second)
{
    if (prompt)
        prompt->setText(first);
    if (subPrompt)
        subPrompt->setText(second);
}

bool InputPrompt::onRestored()
{
    if (prompt)
        addChild(false, prompt);
    if (subPrompt)
        addChild(false, subPrompt);
    return Window::onRestored();
}

} // namespace vx
