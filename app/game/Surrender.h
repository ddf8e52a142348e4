#pragma once

#include "app/game/GameAction.h"

#include <cstdint>

namespace vx {

class Window;

// The local player surrenders the open game. Its rule is canSurrender. Done, the game is marked
// surrendered for the rest of it, and what can no longer matter ends at once: a card or a
// placement under way is given back, a unit selected for orders lets go, the purchase menu closes
// and the page says the game is surrendered; the action rules refuse purchases, orders, cards and
// a second surrender from then on.
class Surrender : public GameAction {
public:
    // The surrender goes with the turn's orders at the next submission, in their place.
    struct WithTheTurn {};

    // Sent at once as its own call ("Surrender"); the window hears the reply, and the game's id is
    // kept in sentGameId (the reply may come after the game view was left).
    Surrender(Window& replyListener, int32_t& sentGameId);
    explicit Surrender(WithTheTurn);

    bool can() const override;

private:
    const char* name() const override { return "surrender"; }
    bool act() override;

    Window* replyListener_ = nullptr;
    int32_t* sentGameId_ = nullptr;
};

} // namespace vx
