/*
 * Ties the action's rule and its effect to the shared game-state functions.
 */
#include "app/game/UndoAll.h"

#include "app/game/GameStateFunctions.h"

namespace vx {

bool UndoAll::can() const
{
    return canUndoAll();
}

ActOutcome UndoAll::act()
{
    return doneOrRefused(resetEditState());
}

} // namespace vx
