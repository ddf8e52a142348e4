#include "app/screens/MissionStatus.h"

#include "app/screens/CompletionLevel.h"

namespace vx {

VX_DEFINE_PERSISTABLE(MissionStatus)
VX_REGISTER_PERSISTABLE(MissionStatus)

void MissionStatus::setStatus(bool completed, int level)
{
    if (!completed) {
        setVisual(noneVisual);
        return;
    }
    switch (level) {
    case CompletionLevel::bronzeLevel:
        setVisual(bronze);
        break;
    case CompletionLevel::silverLevel:
        setVisual(silver);
        break;
    case CompletionLevel::goldLevel:
        setVisual(gold);
        break;
    default:
        break;
    }
}

bool MissionStatus::onRestored()
{
    // A row restored by a defined reference runs this twice; by then a medal may be shown.
    if (!isRestored())
        noneVisual = visual;
    return Window::onRestored();
}

} // namespace vx
