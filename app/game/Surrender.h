#pragma once

#include "app/game/GameAction.h"

#include <cstdint>
#include <string>

namespace vx {

class Window;

// The local player surrenders the open game. Its rule is canSurrender (canSurrenderWithTheTurn for the
// surrender that goes with the turn). Once it is taken, the game
// is marked surrendered for the rest of it, and what can no longer matter ends at once: a card or
// a placement under way is given back, a unit selected for orders lets go, and the screens are
// told (GameFlowState::surrendered: the purchase menu closes, the page says the game is
// surrendered); the action rules refuse purchases, orders, cards and a second surrender from then
// on. Nothing is marked before: a surrender refused, at once or by the server, leaves the game as
// it was, and the player is told by the game's name.
class Surrender : public GameAction {
public:
    // The surrender goes with the turn's orders at the next submission, in their place: marked at
    // once, it is done.
    struct WithTheTurn {};

    // Sent at once as its own call ("Surrender"): awaiting its answer, which marks the game when it
    // takes it; the window hears the reply, and the game's id is kept in sentGameId (the reply may
    // come after the game view was left). Refused when no connection takes the call.
    Surrender(Window& replyListener, int32_t& sentGameId);
    explicit Surrender(WithTheTurn);

    bool can() const override;

    // The surrender of the game on screen has been sent and is not answered yet.
    static bool underWay();

private:
    const char* name() const override { return "surrender"; }
    ActOutcome act() override;
    // A surrender that would be a call while the connection is down is said as one that never left.
    void sayRefused() const override;

    // Sends "Surrender" for the game on screen, the window told of the reply. Refused, and said,
    // when no connection takes it or it is answered at once with a fault.
    static ActOutcome send(Window& listener, int32_t& gameId);
    // The call's answer, whichever page is on screen by then: taken, the game leaves the player's
    // list and, still on screen, is marked; refused, the player is told by the game's name; its
    // answer lost, the server is asked once the session is back.
    static void answered(int32_t gameId, const std::string& what, bool failed, int faultCode, const std::string& faultString);
    // The game on screen is marked surrendered and the screens are told.
    static void mark();

    Window* replyListener_ = nullptr;
    int32_t* sentGameId_ = nullptr;
};

} // namespace vx
