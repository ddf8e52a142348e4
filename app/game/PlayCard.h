#pragma once

#include "app/game/GameAction.h"

#include <string>

namespace vx {

// Plays a card of the hand: its definition ("cards/" + name) is restored and its targeting input
// pushed, with the card's name and tray slot given to its maker. Its rule is canPlayCard: a card
// played in a surrendered game, or in a turn not being edited, would go nowhere.
class PlayCard : public GameAction {
public:
    PlayCard(std::string cardName, int slot);

    bool can() const override;

private:
    const char* name() const override { return "play a card"; }
    // False when the name is not a plain card name (it comes from the server's state) or the card
    // has no definition with an input.
    ActOutcome act() override;

    std::string cardName_;
    int slot_;
};

} // namespace vx
