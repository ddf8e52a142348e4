/*
 * Shows a level by swapping the window's visual, which is the only record of the level.
 */
#include "app/screens/CompletionLevel.h"

namespace vx {

VX_DEFINE_PERSISTABLE(CompletionLevel)
VX_REGISTER_PERSISTABLE(CompletionLevel)

void CompletionLevel::setLevel(int level)
{
    switch (level) {
    case bronzeLevel:
        setVisual(bronze);
        break;
    case silverLevel:
        setVisual(silver);
        break;
    case goldLevel:
        setVisual(gold);
        break;
    default:
        break;
    }
}

bool CompletionLevel::onRestored()
{
    // A level set before the restore is lost here, so setLevel comes after it.
    setVisual(none);
    return Window::onRestored();
}

} // namespace vx
