#pragma once

// The training and campaign pages in the running client on the screen bench: the loopback server
// answers the mission lists from a script, serves maps by id and takes offline results; pages are
// opened as the home screen opens them (its own request, then the page shown).

#include "../LocalServerFixture.h"
#include "../LocalServerReset.h"
#include "app/SessionRecords.h"
#include "app/screens/MissionPage.h"
#include "support/ReplyDocuments.h"
#include "support/ScreenBench.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowOpening.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace vx::test {

// One mission as the server sends it; without a map id it is incomplete.
struct WireMission {
    WireMission(int number_, std::string title_, int mapId_ = 7301, bool complete_ = true, std::string prize_ = {})
        : number(number_), title(std::move(title_)), mapId(mapId_), complete(complete_), prize(std::move(prize_))
    {
    }
    int number;
    std::string title;
    int mapId;
    bool complete;
    std::string prize;
};

// The bundled maps as the offline-games tests read them.
struct MissionMaps : LocalServerFixture {
    using LocalServerFixture::bundledMap;
};

inline std::string missionValue(const WireMission& m)
{
    using namespace wire;
    std::vector<std::pair<std::string, std::string>> members = {{"number", i(m.number)}, {"title", s(m.title)},
        {"description", s("About " + m.title)}, {"difficulty", s("Level " + std::to_string(m.number))},
        {"pointCost", i(0)}, {"packCost", i(0)}, {"silverTurns", i(10 + m.number)}, {"goldTurns", i(m.number + 5)}};
    if (m.complete)
        members.push_back({"mapId", i(m.mapId)});
    if (!m.prize.empty())
        members.push_back({"prize", m.prize});
    return st(members);
}

inline std::string missionList(const std::vector<WireMission>& missions)
{
    std::vector<std::string> values;
    for (const auto& m : missions)
        values.push_back(missionValue(m));
    return wire::arr(values);
}

// Ids of the maps the tests play, each fetched once a run.
inline constexpr int playedTraining = 7311;
inline constexpr int playedCampaign = 7312;
inline constexpr int playedBootCamp = 7313;
inline constexpr int drawnBootCamp = 7314;

// A window that keeps the commands its children pass up, but for the notices of windows shown or
// hidden.
class PassedCommands : public Window {
public:
    void onCommand(int type, const std::string& childName) override
    {
        if (type != WindowCommandType::shownOrHidden)
            seen.push_back({type, childName});
    }
    std::vector<std::pair<int, std::string>> seen;
};

// The bench on the scripted server; Base is ::testing::Test, or the drawing tests' fixture on Mesa.
template <class Base>
class MissionPagesBench : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        SessionRecords::instance()->stats = {};
        // A map stays cached for the whole run: each test that plays one plays it on its own id.
        const std::string outpost = MissionMaps::bundledMap("outpost");
        for (const int mapId : {playedTraining, playedCampaign, playedBootCamp, drawnBootCamp})
            maps.setMap(mapId, outpost);
        ScreenBench::Options options;
        options.extraMembers = extraMembers;
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            std::lock_guard<std::mutex> lock(mutex);
            ++served[request.method];
            if (request.method == "GetMap" || request.method == "SendLocalGame")
                return maps.answer(session, request);
            if (fault)
                return session.fault(request.reqid, 40, "no missions today");
            session.respondWith(request.reqid, missionList(missions));
        };
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
        LocalServer::instance()->attach(std::dynamic_pointer_cast<SocketConductor>(bench.app().conductor));
    }
    void TearDown() override
    {
        bench.stop();
        resetLocalServer();
        setCurrentMap(nullptr);
        SessionRecords::instance()->stats = {};
        Base::TearDown();
    }

    void script(const std::vector<WireMission>& list, bool faultReply = false)
    {
        std::lock_guard<std::mutex> lock(mutex);
        missions = list;
        fault = faultReply;
    }
    int servedOf(const std::string& method)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return served[method];
    }

    // The page added to the screen hidden, as the home screen holds it.
    template <class T>
    std::shared_ptr<T> addPage()
    {
        auto page = openDialog<T>(T::definitionName, WindowScope::session(), WindowLayer::game);
        EXPECT_TRUE(page) << bench.trace();
        if (page)
            page->setShown(false, true);
        return page;
    }
    // The home screen's opening: its request, then the page shown (whose "open" may ask again);
    // frames until every call has its reply.
    void openPage(MissionPage& page, const std::string& method, int requestsBefore, int requestsOfOpening)
    {
        page.requestMissions();
        page.setShown(true, false);
        settle(method, requestsBefore + requestsOfOpening);
    }
    // Frames until the server has seen `count` calls of the method and the client has every reply.
    void settle(const std::string& method, int count)
    {
        ASSERT_TRUE(bench.stepUntil([&] { return servedOf(method) >= count && bench.conductor().pending.empty(); }))
            << servedOf(method) << "\n" << bench.trace();
        bench.step(3);
    }

    // The rows' mission numbers in the order of their places, top first.
    static std::vector<int> rowOrder(const TrainingList& list)
    {
        std::vector<std::pair<int, int>> placed;
        for (const auto& [number, row] : list.rows)
            placed.push_back({row->position.y, number});
        std::sort(placed.begin(), placed.end());
        std::vector<int> out;
        for (const auto& [y, number] : placed)
            out.push_back(number);
        return out;
    }

    // Archive members to add or replace, set before SetUp.
    std::vector<BarPacker::Member> extraMembers;
    ScreenBench bench;
    OfflineGameServer maps;
    std::mutex mutex;
    std::vector<WireMission> missions;
    bool fault = false;
    std::map<std::string, int> served;
};

using MissionPagesTest = MissionPagesBench<::testing::Test>;

} // namespace vx::test
