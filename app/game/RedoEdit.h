#pragma once

#include "app/game/GameAction.h"

namespace vx {

// Does again the edit of the turn taken back last. Its rule: the turn takes changes (canChangeTurn: none after a
// surrender, while a submission is out, at the game's end, in playback or a replay) and the undo
// history has an edit taken back to do again.
class RedoEdit : public GameAction {
public:
    RedoEdit() = default;

    bool can() const override;

private:
    const char* name() const override { return "redo"; }
    ActOutcome act() override;
};

} // namespace vx
