#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// What the turn processing asks of the game server. The application implements it with the
// connection's waiting send; in an offline game the calls are answered locally within the send,
// and with no connection they must fail at once instead of waiting for a time-out, because the
// turn runs on the main thread.
class TurnServerCalls {
public:
    virtual ~TurnServerCalls() = default;

    // The player's saved decks, each a list of card codes in slot order (empty codes keep their
    // place). False when the call failed.
    virtual bool getPlayerDecks(uint32_t playerId, std::vector<std::vector<std::string>>& decks) = 0;
};

} // namespace vx
