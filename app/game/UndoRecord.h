#pragma once

namespace vx {

// One edit of the turn that can be taken back and done again: a path extension, a purchase, a
// played card, an unload. Records are held by shared pointers on the UndoStack; undo and redo
// alternate, starting with undo. Only the stack runs them, for the undo and redo actions, which ask
// their rule first; a record's own class keeps its overrides private too.
class UndoRecord {
public:
    virtual ~UndoRecord() = default;

private:
    friend class UndoStack;
    friend struct UndoTestAccess;

    virtual void undo() = 0;
    virtual void redo() = 0;
};

// The name the undo dialog and the keyboard know records by.
using Undo = UndoRecord;

} // namespace vx
