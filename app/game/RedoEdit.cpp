/*
 * Redoes the newest undone edit through the shared undo stack, reporting refusal if that fails.
 */
#include "app/game/RedoEdit.h"

#include "app/game/GameStateFunctions.h"
#include "app/game/UndoStack.h"

namespace vx {

bool RedoEdit::can() const
{
    return canChangeTurn() && UndoStack::instance()->redoCount() > 0;
}

ActOutcome RedoEdit::act()
{
    return doneOrRefused(UndoStack::instance()->redoNewest());
}

} // namespace vx
