#include "app/game/UndoAll.h"

#include "app/game/GameStateFunctions.h"

namespace vx {

bool UndoAll::can() const
{
    return canUndoAll();
}

bool UndoAll::act()
{
    return resetEditState();
}

} // namespace vx
