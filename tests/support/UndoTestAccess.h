#pragma once

#include "app/game/UndoRecord.h"
#include "app/game/UndoStack.h"

#include <memory>

namespace vx {

// What the tests of the undo history reach below the undo and redo actions: the stack's moves and a
// record's own undo and redo, whatever the game's rules say at that moment.
struct UndoTestAccess {
    static bool undo(UndoStack& stack, std::shared_ptr<UndoRecord>& out) { return stack.undo(out); }
    static bool redo(UndoStack& stack, std::shared_ptr<UndoRecord>& out) { return stack.redo(out); }
    static void undo(UndoRecord& record) { record.undo(); }
    static void redo(UndoRecord& record) { record.redo(); }
};

} // namespace vx
