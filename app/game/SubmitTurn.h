#pragma once

#include "app/game/GameAction.h"

namespace vx {

// Submits the turn's orders: a surrender marked alone, else the pending orders then the unit
// orders, or one null order when there is nothing. Its rule is canSubmit. The turn goes at once,
// unless a unit's path runs into one of the player's own units that stays where it is (the unit
// would wait there all turn): then he is asked first, while he can still act, with one line per
// blocking by the names he reads. OK keeps those blockings (not asked about again in this game)
// and submits, asking the rule again; Cancel goes back to the turn.
class SubmitTurn : public GameAction {
public:
    SubmitTurn() = default;

    bool can() const override;

private:
    friend class SubmitDeck;

    const char* name() const override { return "submit the turn"; }
    // Awaiting when the orders went (their answer says the rest) or the question is asked; refused
    // when no connection took them, the turn still the player's to edit.
    ActOutcome act() override;
    // The orders handed to the connection; once they went, what is edited ends.
    static ActOutcome sendOrders();
};

} // namespace vx
