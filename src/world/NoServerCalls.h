#pragma once

#include "world/TurnServerCalls.h"

namespace vx {

// The calls of a client without a connection: every call fails at once.
class NoServerCalls : public TurnServerCalls {
public:
    bool getPlayerDecks(uint32_t, std::vector<std::vector<std::string>>&) override { return false; }
    Status giveAchievement(uint32_t, const std::string&, AwardReply&, Fault&) override { return Status::SendFailed; }
    Status getMap(int32_t, std::string&, Fault&) override { return Status::SendFailed; }
    Status giveGameXp(int32_t, int32_t, RankChanges&, Fault&) override { return Status::SendFailed; }
};

} // namespace vx
