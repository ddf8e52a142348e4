#pragma once

// The online play page and its co-operative missions page in the running client on the screen
// bench: the loopback server answers "GetCoopMissions" from a script (or with a fault), takes the
// match requests and creates or joins lobbies. The online play page is opened as the home screen
// holds it, which makes the co-op page ask for its missions at once.

#include "app/SessionRecords.h"
#include "app/screens/CoopDlg.h"
#include "app/screens/PlayOnline.h"
#include "support/ScreenBench.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vx::test {

// One co-operative mission as the server sends it.
struct WireCoopMission {
    int number;
    int pointCost = 0;
    int packCost = 0;
    bool playable = true;
    std::string prize = {};
};

inline std::string coopMissionValue(const WireCoopMission& m)
{
    using namespace wire;
    std::vector<std::pair<std::string, std::string>> members = {{"number", i(m.number)},
        {"title", s("Mission " + std::to_string(m.number))}, {"description", s("Hold the line")},
        {"difficulty", s("Hard")}, {"players", i(2)}, {"pointCost", i(m.pointCost)}, {"packCost", i(m.packCost)},
        {"silverTurns", i(20 + m.number)}, {"goldTurns", i(10 + m.number)}, {"playable", b(m.playable)}};
    if (!m.prize.empty())
        members.push_back({"prize", m.prize});
    return st(members);
}

inline std::string coopMissionList(const std::vector<WireCoopMission>& missions)
{
    std::vector<std::string> values;
    for (const auto& m : missions)
        values.push_back(coopMissionValue(m));
    return wire::arr(values);
}

// Base is ::testing::Test, or the drawing tests' fixture on Mesa.
template <class Base>
class CoopPagesBench : public Base {
protected:
    static constexpr const char* selection = "playOnline/playSelection/";

    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        SessionRecords::instance()->stats = {};
        ASSERT_TRUE(bench.start(options())) << bench.failure() << "\n" << bench.trace();
    }
    ScreenBench::Options options()
    {
        ScreenBench::Options options;
        options.onRequest = [this](GameSession& session, const GameRequest& request) { answer(session, request); };
        options.extraMembers = fixtures();
        return options;
    }
    // Definitions no shipped screen holds, added to the archive.
    virtual std::vector<BarPacker::Member> fixtures() const { return {}; }
    // The client ended and started again, on a new connection to a new server, its windows gone.
    bool restartClient()
    {
        bench.stop();
        SessionRecords::instance()->stats = {};
        return bench.start(options());
    }
    void TearDown() override
    {
        bench.stop();
        SessionRecords::instance()->stats = {};
        Base::TearDown();
    }

    // On the server's thread.
    void answer(GameSession& session, const GameRequest& request)
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (request.method == "GetCoopMissions") {
            if (missionsFault)
                session.fault(request.reqid, 5, "no coop today");
            else
                session.respondWith(request.reqid, coopMissionList(missions));
        } else if (request.method == "BattleMatchReq" && holdRequest) {
            return;
        } else if (request.method == "CancelBattleMatch" && refuseCancel) {
            session.fault(request.reqid, 4, "too late");
        } else if (request.method == "CreateLobby") {
            session.respondWith(request.reqid, wire::st({{"chatRoomId", wire::i(73)}, {"isCoop", wire::b(true)}}));
        } else if (request.method == "JoinLobby") {
            session.respondValue(request.reqid, 74);
        } else if (request.method == "GetPlayerGameState") {
            // A launched game's first turn is not sent: the client stays loading it. Any value
            // here would be a state it cannot read, which it tells in a box over the pages.
            return;
        } else {
            session.respondValue(request.reqid, 0);
        }
    }
    void script(std::vector<WireCoopMission> offered)
    {
        std::lock_guard<std::mutex> lock(mutex);
        missions = std::move(offered);
    }

    bool requested(const std::string& method, size_t count = 1)
    {
        return bench.stepUntil([&] { return bench.server()->requestsOf(method).size() >= count; });
    }

    // The online play page as the home screen holds it; its co-op page has its first reply.
    std::shared_ptr<PlayOnline> openOnlinePage()
    {
        auto page = openDialog<PlayOnline>(PlayOnline::definitionName, WindowScope::session(), WindowLayer::game);
        EXPECT_TRUE(page && page->coopDialog()) << bench.trace();
        if (!page || !page->coopDialog())
            return nullptr;
        EXPECT_TRUE(requested("GetCoopMissions"));
        EXPECT_TRUE(bench.stepUntil([&] { return replied(*page->coopDialog()); })) << bench.trace();
        return page;
    }
    bool replied(const CoopDlg& coop)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return coop.coopList && coop.coopList->rows.size() == missions.size();
    }
    // The co-op page opened by its button on the online play page.
    std::shared_ptr<CoopDlg> openCoopPage(const PlayOnline& page)
    {
        EXPECT_TRUE(bench.click(std::string(selection) + "configCoopBtn"));
        bench.step(5);
        EXPECT_TRUE(bench.isShown("coop/coopList")) << bench.trace();
        return page.coopDialog();
    }

    ScreenBench bench;
    std::mutex mutex;
    std::vector<WireCoopMission> missions;
    bool missionsFault = false;
    std::atomic<bool> holdRequest{false};
    std::atomic<bool> refuseCancel{false};
};

} // namespace vx::test
