#include "app/game/UndoEdit.h"

#include "app/game/GameStateFunctions.h"
#include "app/game/OrderInputHandler.h"
#include "app/game/UndoStack.h"
#include "brask/InputHandlerStack.h"

#include <algorithm>

namespace vx {

namespace {

// A card still taking its targets records itself as it ends, before the undo takes it back.
bool cardOpen()
{
    const auto& handlers = InputHandlerStack::instance()->handlers();
    return std::any_of(handlers.begin(), handlers.end(),
        [](const auto& handler) { return std::dynamic_pointer_cast<OrderInputHandler>(handler) != nullptr; });
}

} // namespace

bool UndoEdit::can() const
{
    return canChangeTurn() && (UndoStack::instance()->undoCount() > 0 || cardOpen());
}

ActOutcome UndoEdit::act()
{
    return doneOrRefused(UndoStack::instance()->undoNewest());
}

} // namespace vx
