#pragma once

namespace vx {

// One edit of the turn that can be taken back and done again: a path extension, a purchase, a
// played card, an unload. Records are held by shared pointers on the UndoStack; undo and redo
// alternate, starting with undo.
class UndoRecord {
public:
    virtual ~UndoRecord() = default;

    virtual void undo() = 0;
    virtual void redo() = 0;
};

// The name the undo dialog and the keyboard know records by.
using Undo = UndoRecord;

} // namespace vx
