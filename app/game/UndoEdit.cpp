#include "app/game/UndoEdit.h"

#include "app/game/GameStateFunctions.h"
#include "app/game/UndoStack.h"

namespace vx {

bool UndoEdit::can() const
{
    return canChangeTurn() && UndoStack::instance()->undoCount() > 0;
}

bool UndoEdit::act()
{
    return UndoStack::instance()->undoNewest();
}

} // namespace vx
