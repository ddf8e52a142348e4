#pragma once

#include "app/game/UndoRecord.h"
#include "brask/Singleton.h"

#include <cstddef>
#include <deque>
#include <memory>

namespace vx {

// The turn's undo history, one for the whole client: the records that can be undone and those
// that can be redone, newest at the back of each side.
class UndoStack : public Singleton<UndoStack> {
public:
    // A new edit: the records undone before it can no longer be redone.
    void push(std::shared_ptr<UndoRecord> record);
    // Empties both sides (a state loaded, the edit state reset, the game left).
    void clear();

    // Ends every edit in progress now: the input handlers back to "base", their queued changes
    // applied. An open card has charged its cost and refunds it as it ends, and a complete one
    // records itself, so whatever undoes, redoes or reloads the turn's edits calls this first.
    static void endEditsInProgress();

    size_t undoCount() const { return undoSide_.size(); }
    size_t redoCount() const { return redoSide_.size(); }

private:
    // Only the undo and redo actions take records back, after asking their rule.
    friend class UndoEdit;
    friend class RedoEdit;
    friend struct UndoTestAccess;

    // Moves the newest undo record to the redo side and hands it out; false when there is none.
    // The caller runs the record's undo.
    bool undo(std::shared_ptr<UndoRecord>& out);
    // Moves the newest redo record back to the undo side and hands it out; false when there is
    // none. The caller runs the record's redo.
    bool redo(std::shared_ptr<UndoRecord>& out);

    // Ends every edit in progress, then takes the newest record back; false when there was none.
    // An edit in progress may have charged gold that a record's redo needs, so no record runs
    // while one is open.
    bool undoNewest();
    // The same for redo.
    bool redoNewest();

    std::deque<std::shared_ptr<UndoRecord>> undoSide_;
    std::deque<std::shared_ptr<UndoRecord>> redoSide_;
};

} // namespace vx
