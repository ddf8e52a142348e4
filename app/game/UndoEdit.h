#pragma once

#include "app/game/GameAction.h"

namespace vx {

// Takes back the turn's newest edit. Its rule: the turn takes changes (canChangeTurn: none after a
// surrender, while a submission is out, at the game's end, in playback or a replay) and the undo
// history has an edit to take back (a card still taking its targets counts: it records itself as it
// ends).
class UndoEdit : public GameAction {
public:
    UndoEdit() = default;

    bool can() const override;

private:
    const char* name() const override { return "undo"; }
    ActOutcome act() override;
};

} // namespace vx
