#pragma once

#include "tessera/FaultResponse.h"
#include "world/TurnServerCalls.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class TesseraConductor;

// The turn's calls over the connection to the game server. Each call is made without a listener
// and sent with the connection's waiting send; its result is then copied out of the call. In an
// offline game the connection lets the calls that can answer themselves do so within the send.
// Without a connection every call fails at once.
class ServerTurnCalls : public TurnServerCalls {
public:
    // An empty conductor makes every call fail at once.
    explicit ServerTurnCalls(std::shared_ptr<TesseraConductor> conductor);

    bool getPlayerDecks(uint32_t playerId, std::vector<std::vector<std::string>>& decks) override;
    Status giveAchievement(uint32_t playerId, const std::string& code, AwardReply& reply, Fault& fault) override;
    Status getMap(int32_t mapId, std::string& data, Fault& fault) override;
    Status giveGameXp(int32_t gameId, int32_t winningTeam, RankChanges& changes, Fault& fault) override;

    // The fault of a reply that came but could not be read, as the connection reports it.
    static constexpr int32_t unreadableReplyCode = LocalFault::unreadableReply;
    static constexpr const char* unreadableReplyText = LocalFault::unreadableReplyText;

private:
    std::shared_ptr<TesseraConductor> conductor_;
};

} // namespace vx
