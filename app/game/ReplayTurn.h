#pragma once

#include "app/game/GameAction.h"

namespace vx {

// Plays the last turn's playback again, from the turn being edited or a replay's turn. Its rule is
// canReplayTurn: the turn is on screen for editing (not its playback already, nor its processing or
// loading) and it has a playback (from the second turn on). The mission's dialogs of that turn are
// left out: they were read when it first played.
class ReplayTurn : public GameAction {
public:
    ReplayTurn() = default;

    bool can() const override;

private:
    const char* name() const override { return "replay the turn"; }
    ActOutcome act() override;
};

} // namespace vx
