#pragma once

#include "app/game/GameAction.h"

#include <string>
#include <vector>

namespace vx {

// Submits the deck chosen on the first turn's page as that turn's only order. Its rule is
// canSubmitDeck: the deck turn is being edited, its submission is not out, the game is not over,
// and it is not surrendered; a deck page left open on a later turn, or after the game ended, sends
// nothing.
class SubmitDeck : public GameAction {
public:
    // One card code per slot in slot order, "" for an empty slot.
    explicit SubmitDeck(std::vector<std::string> deckSlots);

    bool can() const override;

private:
    const char* name() const override { return "submit the deck"; }
    ActOutcome act() override;

    std::vector<std::string> deckSlots_;
};

} // namespace vx
