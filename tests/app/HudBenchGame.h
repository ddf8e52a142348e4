#pragma once

// A four-player game on the bundled "crossroads" map served to the screen bench by its loopback
// game server: the bench's player Ann (500) and Cid (502) against Bob (501) and Dee (503), the
// player game states made by the local game runner. The test sets the reply of each method and
// pushes what the server would push; the bench's client joins and loads as it does online.
#include "LocalGameStates.h"
#include "app/screens/GameUi3.h"
#include "app/screens/PlayersControl.h"
#include "support/ScreenBench.h"
#include "world/PlaybackFixtures.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vx::test {

class HudBenchGame {
public:
    static constexpr int gameId = 31;
    static constexpr uint32_t ann = 500;
    static constexpr uint32_t bob = 501;
    static constexpr uint32_t cid = 502;
    static constexpr uint32_t dee = 503;
    // The manual clock's wall time at the start: 1700000000 s.
    static constexpr const char* serverTime = "20231114T22:13:20";

    // Starts the bench on the server and makes the game's states up to `lastTurn`; `extraMembers`
    // go into the client's archive.
    bool start(int32_t lastTurn, std::vector<BarPacker::Member> extraMembers = {})
    {
        ScreenBench::Options options;
        options.extraMembers = std::move(extraMembers);
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            std::string reply;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                const auto found = replies_.find(request.method);
                if (found != replies_.end())
                    reply = found->second;
            }
            if (reply.empty())
                session.respondValue(request.reqid, request.value);
            else
                session.respondWith(request.reqid, reply);
        };
        if (!bench.start(options)) {
            failure = bench.failure();
            return false;
        }
        if (!states.make(ann, {makePlayer(ann, 0), makePlayer(bob, 1), makePlayer(cid, 0), makePlayer(dee, 1)},
                lastTurn, "crossroads")) {
            failure = "the crossroads states were not made";
            return false;
        }
        setReply("SubscribeToGame", wire::i(0));
        setReply("GetGameDetails", details());
        setReply("GetSystemTime", wire::dateTime(serverTime));
        return true;
    }

    void setReply(const std::string& method, const std::string& value)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[method] = value;
    }
    // One entry of a state's overclocks list.
    static std::string overclock(uint32_t player, int32_t seconds, bool submitted)
    {
        return wire::st({{"playerId", wire::i(static_cast<int>(player))}, {"overclock", wire::i(seconds)},
            {"submitted", wire::b(submitted)}});
    }
    // The next GetPlayerGameState replies serve this turn, `secondsLeft` before its end, without
    // the playback of the turn before: the client goes straight to editing it.
    void serveTurn(int32_t turn, int32_t secondsLeft = 600, bool inOverclock = false,
        const std::vector<std::string>& overclocks = {})
    {
        const LocalGameStates::Turn& t = states.turns.at(turn);
        setReply("GetPlayerGameState",
            wire::st({{"turnNumber", wire::i(turn)}, {"previousState", wire::bytes(base64Encode(t.previousState))},
                {"playback", wire::bytes("")}, {"gameState", wire::bytes(base64Encode(t.gameState))},
                {"endOfTurnTime", wire::i(now() + secondsLeft)}, {"inOverclock", wire::b(inOverclock)},
                {"overclocks", wire::arr(overclocks)}}));
    }
    // The game's state on turn 0: not started, its start `secondsLeft` away (none at 0).
    void serveNotStarted(int32_t secondsLeft)
    {
        setReply("GetPlayerGameState",
            wire::st({{"turnNumber", wire::i(0)}, {"previousState", wire::bytes("")}, {"playback", wire::bytes("")},
                {"gameState", wire::bytes("")}, {"endOfTurnTime", wire::i(secondsLeft > 0 ? now() + secondsLeft : 0)},
                {"inOverclock", wire::b(false)}, {"overclocks", wire::arr({})}}));
    }
    // The server's "now", which the client's clock matches.
    int32_t now() { return static_cast<int32_t>(bench.clock().wallClock().seconds); }

    // Joins the game and steps until the condition holds.
    template <class Condition>
    bool joinUntil(Condition condition)
    {
        bench.app().joinGame(gameId);
        return bench.stepUntil(condition);
    }
    // Joins and steps until the client edits the turn with a panel per player in the column.
    bool joinAndEdit()
    {
        return joinUntil([&] { return bench.app().clientState() == ClientState::EditTurn && players() &&
                                      players()->entries.size() == 4; });
    }

    GameUi3& root() { return *GameFlowState::instance()->rootScreen; }
    PlayersControl* players() { return GameFlowState::instance()->rootScreen->players.get(); }
    std::shared_ptr<PlayerControl> panel(const std::string& name)
    {
        std::shared_ptr<PlayerControl> found;
        if (players())
            players()->findPlayerControl(name, found);
        return found;
    }
    std::string clockOf(const std::string& name)
    {
        const auto found = panel(name);
        return found && found->overclock ? found->overclock->text : "(no panel)";
    }

    ScreenBench bench;
    LocalGameStates states;
    std::string failure;

private:
    static std::string details()
    {
        const auto player = [](uint32_t id, const char* name, int rank) {
            return wire::st({{"playerId", wire::i(static_cast<int>(id))}, {"name", wire::s(name)}, {"rank", wire::i(rank)}});
        };
        return wire::st({{"players", wire::arr({player(ann, "Ann", 4), player(bob, "Bob", 2), player(cid, "Cid", 7),
                                         player(dee, "Dee", 1)})},
            {"sealedDeck", wire::b(false)}, {"currentTurn", wire::i(3)}, {"publishers", wire::arr({})},
            {"minTeams", wire::i(2)}});
    }

    std::mutex mutex_;
    std::map<std::string, std::string> replies_;
};

} // namespace vx::test
