#pragma once

#include "app/game/GameAction.h"

namespace vx {

// Throws the turn's edits away: the edit state rebuilt from the state the server sent, an open card
// refunded, the undo history and pending orders dropped. Its rule is canUndoAll: as for changing
// the turn, except that a surrender does not stop it; the surrender is the game's and stays.
class UndoAll : public GameAction {
public:
    UndoAll() = default;

    bool can() const override;

private:
    const char* name() const override { return "undo all"; }
    ActOutcome act() override;
};

} // namespace vx
