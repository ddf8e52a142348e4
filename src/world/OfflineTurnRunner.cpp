#include "world/OfflineTurnRunner.h"

#include "world/NoServerCalls.h"
#include "world/services/GameLogger.h"

#include <utility>

namespace vx {

namespace {

// The caller's decks and maps; awards and experience fail at once, as they belong to online games.
class OfflineCalls : public NoServerCalls {
public:
    explicit OfflineCalls(std::shared_ptr<TurnServerCalls> calls) : calls_(std::move(calls)) {}

    bool getPlayerDecks(uint32_t playerId, std::vector<std::vector<std::string>>& decks) override
    {
        return calls_ && calls_->getPlayerDecks(playerId, decks);
    }
    Status getMap(int32_t mapId, std::string& data, Fault& fault) override
    {
        return calls_ ? calls_->getMap(mapId, data, fault) : Status::SendFailed;
    }

private:
    std::shared_ptr<TurnServerCalls> calls_;
};

// The game log stays off for the turn and is restored however the turn ends.
class GameLogOff {
public:
    GameLogOff() : was_(GameLogger::instance()->enabled) { GameLogger::instance()->enabled = false; }
    ~GameLogOff() { GameLogger::instance()->enabled = was_; }
    GameLogOff(const GameLogOff&) = delete;
    GameLogOff& operator=(const GameLogOff&) = delete;

private:
    bool was_;
};

} // namespace

OfflineTurnRunner::OfflineTurnRunner(std::shared_ptr<TurnServerCalls> calls)
{
    game_.inactivityEnabled = false;
    game_.awardsEnabled = false;
    game_.setServerCalls(std::make_shared<OfflineCalls>(std::move(calls)));
}

bool OfflineTurnRunner::run(int32_t turn, const std::map<uint32_t, std::string>& orders, const std::string& state)
{
    GameLogOff logOff;
    return game_.processTurn(turn, orders, state);
}

} // namespace vx
