#pragma once

#include "world/NoServerCalls.h"
#include "world/PlaybackAchievement.h"
#include "world/PlaybackPromotion.h"

#include <memory>
#include <string>
#include <vector>

namespace vx::test {

// A game server that answers every award request the same way and notes each as "code player".
class AwardServer : public NoServerCalls {
public:
    Status giveAchievement(uint32_t playerId, const std::string& code, AwardReply& answer, Fault& failure) override
    {
        asked.push_back(code + " " + std::to_string(playerId));
        answer = reply;
        failure = fault;
        return status;
    }

    Status status = Status::Answered;
    AwardReply reply{true, false, 0};
    Fault fault;
    std::vector<std::string> asked;
};

// The award events of a turn as "achievement tick player code" and "promotion tick player rank".
inline std::vector<std::string> awardEvents(const PlaybackEvents& events)
{
    std::vector<std::string> lines;
    for (const auto& event : events) {
        if (auto a = std::dynamic_pointer_cast<PlaybackAchievement>(event))
            lines.push_back("achievement " + std::to_string(a->tick) + " " + std::to_string(a->playerId) + " " +
                            a->achievement);
        else if (auto p = std::dynamic_pointer_cast<PlaybackPromotion>(event))
            lines.push_back("promotion " + std::to_string(p->tick) + " " + std::to_string(p->playerId) + " " +
                            std::to_string(p->rank));
    }
    return lines;
}

} // namespace vx::test
