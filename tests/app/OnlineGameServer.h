#pragma once

// The loopback test game server as the online client meets it: "Login" accepted for the player
// Ann (500) with one game of hers, 31 on the duel map against Bob (501), unless the password is
// "drop" (the connection dropped before the reply); the game's calls answered with the values
// they read (a game not started until the test serves a turn), or every login refused from the
// test's refuseLogins() on; every other call answered with
// its first int. Any call, a login too, may be held and then released, refused or forgotten. pointClientHere() writes the settings a player's installation holds, so that the
// program's own start-up finds the server.
//
//   OnlineGameServer server;
//   server.pointClientHere();
//   ASSERT_TRUE(run.start({}));
//   server.setReply("GetPlayerGameState", states.reply(2));
//   server->pushValue("TurnProcessingStarted", wire::i(OnlineGameServer::gameId));

#include "support/ReplyDocuments.h"
#include "support/TestGameServer.h"
#include "tessera/ConductorTesting.h"

#include "brask/Registry.h"
#include "platform/Platform.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vx::test {

class OnlineGameServer {
public:
    static constexpr int gameId = 31;
    static constexpr uint32_t ann = 500;
    static constexpr uint32_t bob = 501;
    // The manual clock's wall time at its start, as the server's time.
    static constexpr int32_t serverNow = 1700000000;

    OnlineGameServer()
    {
        TestGameServer::Options options;
        options.credential = &ServerCertificates::shared().server;
        options.onRequest = [this](GameSession& session, const GameRequest& request) { answer(session, request); };
        server_ = std::make_unique<TestGameServer>(std::move(options));
        setReply("SubscribeToGame", wire::i(0));
        setReply("GetGameDetails", details());
        setReply("GetSystemTime", wire::dateTime("20231114T22:13:20"));
        setReply("GetPlayerGameState", notStarted());
        // The deck page of turn 1 asks for the player's cards: a reply it cannot read is said in
        // a box over whatever the test drives next.
        setReply("GetPlayerInventory", inventory());
        // The deck selector the cards bring asks for the saved decks: this player has none.
        setReply("GetPlayerDecks", wire::arr({}));
        // A held login released is accepted.
        setReply("Login", loginReply());
    }

    TestGameServer* operator->() { return server_.get(); }

    // The server host, its certificate's authority and its port in the client's settings.
    bool pointClientHere()
    {
        Registry& registry = *Registry::instance();
        return registry.writeString("localhost", "serverHost") &&
            registry.writeString(ServerCertificates::shared().caFile, "caFile") &&
            platform::Platform::instance().settingsStore().set(
                "serverPort", platform::SettingsValue::ofNumber(static_cast<uint32_t>(server_->port())));
    }

    void setReply(const std::string& method, const std::string& value)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[method] = value;
    }
    size_t served(const std::string& method) const { return server_->requestsOf(method).size(); }
    // Whether the login reply lists the game among the player's (a surrender the server took
    // takes it off).
    void listTheGame(bool listed) { gameListed_ = listed; }
    // From now on every login is refused as a wrong password is (or, with false, accepted again).
    void refuseLogins(bool refuse = true) { refuseLogins_ = refuse; }

    // The calls of the method (one with a set reply) are answered only when released: the client
    // meets its reply late.
    void hold(const std::string& method)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_[method];
    }
    // Answers the held calls of the method, and the later ones at once.
    void release(const std::string& method)
    {
        for (const int reqid : takeHeld(method))
            server_->post([this, reqid, method](GameSession& session) { session.respondWith(reqid, replyTo(method)); });
    }

    // The held calls of the method refused with the fault, the later ones answered at once.
    void refuse(const std::string& method, int code, const std::string& text)
    {
        for (const int reqid : takeHeld(method))
            server_->post([reqid, code, text](GameSession& session) { session.fault(reqid, code, text); });
    }
    // The held calls of the method never answered (the client gave up on them), the later ones
    // answered at once.
    void forget(const std::string& method) { takeHeld(method); }

    // While set, every login drops its connection before the reply: a connection lost stays down,
    // the client trying again.
    void dropLogins(bool drop)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropLogins_ = drop;
    }

    std::string loginReply() const { return loginReply(gameListed_); }
    static std::string loginReply(bool gameListed)
    {
        using namespace wire;
        const std::string game = st({{"gameId", i(gameId)}, {"gameName", s("Duel at dawn")}, {"turnNumber", i(0)},
            {"mapName", s("duel")}, {"created", dateTime("20231114T20:00:00")}});
        return st({{"playerId", i(static_cast<int>(ann))}, {"superUser", b(false)}, {"rank", i(4)},
            {"username", s("Ann")}, {"globalChatRoomId", i(9)}, {"myTournaments", arr({})}, {"myGames", gameListed ? arr({game}) : arr({})},
            {"webSessionKey", s("wk")}, {"bootCampMapId", i(2)}});
    }
    static std::string details()
    {
        using namespace wire;
        return st({{"players", arr({st({{"playerId", i(static_cast<int>(ann))}, {"name", s("Ann")}}),
                                   st({{"playerId", i(static_cast<int>(bob))}, {"name", s("Bob")}})})},
            {"sealedDeck", b(false)}, {"currentTurn", i(0)}, {"publishers", arr({})}, {"minTeams", i(2)}});
    }
    // The state of a game whose start is not scheduled yet.
    static std::string notStarted()
    {
        using namespace wire;
        return st({{"turnNumber", i(0)}, {"previousState", bytes("")}, {"playback", bytes("")},
            {"gameState", bytes("")}, {"endOfTurnTime", i(0)}, {"inOverclock", b(false)}, {"overclocks", arr({})}});
    }
    // Ann's cards: none, no packs, no points.
    static std::string inventory()
    {
        using namespace wire;
        return st({{"cards", st({})}, {"packs", st({})}, {"points", i(0)}, {"playerId", i(static_cast<int>(ann))}});
    }
    static std::string processingCompleted(bool error)
    {
        return wire::st({{"gameId", wire::i(gameId)}, {"error", wire::b(error)}});
    }

private:
    void answer(GameSession& session, const GameRequest& request)
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (const auto held = held_.find(request.method); held != held_.end()) {
                held->second.push_back(request.reqid);
                return;
            }
        }
        if (request.method == "Login") {
            bool drop = request.stringParam(1) == "drop";
            {
                std::lock_guard<std::mutex> lock(mutex_);
                drop = drop || dropLogins_;
            }
            if (drop)
                session.drop();
            else if (refuseLogins_)
                session.fault(request.reqid, 101, "username or password is incorrect");
            else
                session.respondWith(request.reqid, loginReply());
            return;
        }
        const std::string reply = replyTo(request.method);
        if (reply.empty())
            session.respondValue(request.reqid, request.value);
        else
            session.respondWith(request.reqid, reply);
    }

    std::vector<int> takeHeld(const std::string& method)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = held_.find(method);
        if (found == held_.end())
            return {};
        std::vector<int> reqids = std::move(found->second);
        held_.erase(found);
        return reqids;
    }

    // The set reply of the method; empty when the call is answered with its own value.
    std::string replyTo(const std::string& method)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto found = replies_.find(method);
        return found == replies_.end() ? std::string() : found->second;
    }

    std::mutex mutex_;
    std::map<std::string, std::string> replies_;
    std::map<std::string, std::vector<int>> held_;
    std::atomic<bool> refuseLogins_{false};
    std::atomic<bool> gameListed_{true};
    bool dropLogins_ = false;
    // Last: its thread calls answer() until it stops.
    std::unique_ptr<TestGameServer> server_;
};

} // namespace vx::test
