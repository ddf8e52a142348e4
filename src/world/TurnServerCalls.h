#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vx {

// What the turn processing and the offline game runner ask of the game server. The application
// implements it with the connection's waiting send; in an offline game some calls are answered
// locally within the send, and with no connection they must fail at once instead of waiting for a
// time-out, because the turn runs on the main thread.
class TurnServerCalls {
public:
    // How a waited-for call ended.
    enum class Status {
        Answered,   // the server replied with a result
        SendFailed, // the call could not be sent (no connection)
        Fault,      // the server, or the connection's time-out, reported a fault
    };
    // The fault of a call that did not answer: its code and text.
    struct Fault {
        int32_t code = 0;
        std::string text;
    };
    // What the server says of an award it was asked to give.
    struct AwardReply {
        bool awarded = false; // new for the player
        bool promoted = false;
        int32_t newRank = 0;
    };
    // (player id, new rank) for every player whose rank changed.
    using RankChanges = std::vector<std::pair<uint32_t, int32_t>>;

    virtual ~TurnServerCalls() = default;

    // The player's saved decks, each a list of card codes in slot order (empty codes keep their
    // place). False when the call failed.
    virtual bool getPlayerDecks(uint32_t playerId, std::vector<std::vector<std::string>>& decks) = 0;
    // Asks the server to give the player an award.
    virtual Status giveAchievement(uint32_t playerId, const std::string& code, AwardReply& reply, Fault& fault) = 0;
    // The text of the map with this id.
    virtual Status getMap(int32_t mapId, std::string& data, Fault& fault) = 0;
    // Gives the players of a finished game their experience.
    virtual Status giveGameXp(int32_t gameId, int32_t winningTeam, RankChanges& changes, Fault& fault) = 0;
};

} // namespace vx
