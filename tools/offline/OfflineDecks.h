#pragma once

#include "offline/ScriptedCards.h"
#include "world/NoServerCalls.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The server's answers an offline game needs and no offline server gives yet: every player's
// saved decks, one deck of our cards each, as the scripted players choose it. The other calls
// fail at once, as without a connection.
class OfflineDecks : public NoServerCalls {
public:
    explicit OfflineDecks(uint32_t seed)
        : seed_(seed), descriptors_(std::make_shared<ScriptedCards::Descriptors>())
    {
    }
    // With the cards the game's scripted players have read.
    OfflineDecks(uint32_t seed, std::shared_ptr<ScriptedCards::Descriptors> descriptors)
        : seed_(seed), descriptors_(std::move(descriptors))
    {
    }

    bool getPlayerDecks(uint32_t playerId, std::vector<std::vector<std::string>>& decks) override;

private:
    uint32_t seed_;
    std::shared_ptr<ScriptedCards::Descriptors> descriptors_;
};

} // namespace vx
