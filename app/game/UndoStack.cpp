/*
 * Shifts shared records between two queues and runs each one after it has crossed over.
 */
#include "app/game/UndoStack.h"

#include "brask/InputHandlerStack.h"

#include <utility>

namespace vx {

void UndoStack::push(std::shared_ptr<UndoRecord> record)
{
    // After edits A and B, undoing B and pushing C leaves A and C to undo and nothing to redo.
    redoSide_.clear();
    undoSide_.push_back(std::move(record));
}

bool UndoStack::undo(std::shared_ptr<UndoRecord>& out)
{
    if (undoSide_.empty())
        return false;
    out = undoSide_.back();
    undoSide_.pop_back();
    redoSide_.push_back(out);
    return true;
}

bool UndoStack::redo(std::shared_ptr<UndoRecord>& out)
{
    if (redoSide_.empty())
        return false;
    out = redoSide_.back();
    redoSide_.pop_back();
    undoSide_.push_back(out);
    return true;
}

void UndoStack::clear()
{
    redoSide_.clear();
    undoSide_.clear();
}

void UndoStack::endEditsInProgress()
{
    InputHandlerStack* input = InputHandlerStack::instance();
    input->popToLabel("base");
    input->processPending();
}

bool UndoStack::undoNewest()
{
    // Must come first: a card that ends here may push its own record, which is then the newest and
    // the one taken back.
    endEditsInProgress();
    std::shared_ptr<UndoRecord> record;
    if (!undo(record))
        return false;
    if (record)
        record->undo();
    return true;
}

bool UndoStack::redoNewest()
{
    // If ending an edit pushes a record, that push empties the redo side and this returns false.
    endEditsInProgress();
    std::shared_ptr<UndoRecord> record;
    if (!redo(record))
        return false;
    if (record)
        record->redo();
    return true;
}

} // namespace vx
