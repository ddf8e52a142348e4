// The awards dialog in the running client on the screen bench: opened from "ui/awardsDlg" on the
// system layer, filled by the loopback server's "GetPlayerStats" reply, left alone by a fault;
// and its texts and medals from a record, as tables.
#include "../StatsReplies.h"
#include "app/screens/AwardsDlg.h"
#include "app/screens/CompletionLevel.h"
#include "support/ScreenBench.h"
#include "ui/WindowOpening.h"
#include "ui/WindowTexture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// The statistics of player 77 as the server sends them.
std::string statsReply()
{
    using namespace wire;
    return st({{"playerId", i(77)}, {"rank", i(12)}, {"xp", i(5000)}, {"rankXp", i(4000)}, {"nextRankXp", i(6000)},
        {"sealedRating", wireDouble(1500.9)}, {"constructedRating", wireDouble(1200)}, {"randomTeamRating", wireDouble(900)},
        {"ffaRating", wireDouble(600)}, {"sealedWins", i(3)}, {"sealedLosses", i(1)}, {"constructedWins", i(2)},
        {"constructedLosses", i(1)}, {"ffaWins", i(0)}, {"ffaLosses", i(1)}, {"randomTeamWins", i(0)},
        {"randomTeamLosses", i(1)}, {"extraReserveTime", i(90)}, {"extraDeckSlots", i(2)}, {"awards", i(7)},
        {"awardsMax", i(40)}, {"medals", i(3)}, {"medalsMax", i(30)}, {"tournamentsGold", i(1)},
        {"tournamentsSilver", i(2)}, {"tournamentsBronze", i(5)}, {"training", completionLevels({{0, 2}, {2, 1}, {11, 2}})},
        {"campaignmissions", completionLevels({{1, 2}, {3, 0}})}, {"coops", completionLevels({{10, 1}, {4, 7}})}});
}

enum class Medal { None, Bronze, Silver, Gold, Other };

Medal medalOf(const CompletionLevel& level)
{
    if (!level.visual)
        return Medal::Other;
    if (level.visual == level.none)
        return Medal::None;
    if (level.visual == level.bronze)
        return Medal::Bronze;
    if (level.visual == level.silver)
        return Medal::Silver;
    if (level.visual == level.gold)
        return Medal::Gold;
    return Medal::Other;
}

std::vector<Medal> medals(const std::vector<std::shared_ptr<CompletionLevel>>& row)
{
    std::vector<Medal> out;
    for (const auto& level : row)
        out.push_back(level ? medalOf(*level) : Medal::Other);
    return out;
}

class AwardsDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScreenBench::Options options;
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            if (request.method != "GetPlayerStats")
                return session.respondValue(request.reqid, request.value);
            if (holdNext.exchange(false))
                heldReqid = request.reqid;
            else
                answerStats(session, request.reqid);
            askedFor = request.value;
        };
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
        PlayerNames::instance()->setName(77, "Bertram", 12);
    }

    // The dialog as a chat control or a player panel opens it.
    std::weak_ptr<AwardsDlg> open(int playerId)
    {
        auto dialog = openSystemWindow<AwardsDlg>(AwardsDlg::definitionName, WindowScope::session());
        EXPECT_TRUE(dialog) << bench.trace();
        if (!dialog)
            return {};
        EXPECT_TRUE(dialog->requestStats(playerId));
        return dialog;
    }

    // On the server's thread.
    void answerStats(GameSession& session, int reqid)
    {
        if (faultNext)
            session.fault(reqid, 40, "no such player");
        else
            session.respondWith(reqid, misshapen.empty() ? statsReply() : misshapen);
    }

    ScreenBench bench;
    std::atomic<int> askedFor{-1};
    std::atomic<bool> faultNext{false};
    // The next request is answered only when the test posts the answer.
    std::atomic<bool> holdNext{false};
    std::atomic<int> heldReqid{0};
    // Set before the request it answers; read on the server's thread after.
    std::string misshapen;
};

TEST_F(AwardsDlgTest, TheDefinitionHasTheTwentyControlsAndTenMedalsInEachRow)
{
    std::shared_ptr<AwardsDlg> dialog;
    ASSERT_TRUE(PersistableFactory::instance()->restore(AwardsDlg::definitionName, dialog)) << bench.trace();
    for (const auto* control : {&dialog->rankName, &dialog->playerName, &dialog->rating, &dialog->record,
             &dialog->awards, &dialog->medals, &dialog->deckSlots, &dialog->reserveTime, &dialog->sealedRating,
             &dialog->sealedRecord, &dialog->constructedRating, &dialog->constructedRecord, &dialog->teamRating,
             &dialog->teamRecord, &dialog->ffaRating, &dialog->ffaRecord, &dialog->tournamentsGold,
             &dialog->tournamentsSilver, &dialog->tournamentsBronze})
        EXPECT_TRUE(*control);
    EXPECT_TRUE(dialog->rank);
    for (const auto* row : {&dialog->trainingLevels, &dialog->campaignLevels, &dialog->coopLevels}) {
        ASSERT_EQ(row->size(), 10u);
        EXPECT_EQ(medals(*row), std::vector<Medal>(10, Medal::None)) << "no medal after restoring";
    }
    EXPECT_EQ(dialog->layer, WindowLayer::system);
}

TEST_F(AwardsDlgTest, TheReplyFillsTheDialogAndCloseClosesIt)
{
    const auto weak = open(77);
    ASSERT_TRUE(bench.stepUntil([&] { return askedFor == 77 && !weak.lock()->rating->text.empty(); }))
        << askedFor << " [" << weak.lock()->rating->text << "]\n" << bench.trace();
    const auto dialog = weak.lock();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->rating->text, "1150");
    EXPECT_EQ(dialog->record->text, "5-4");
    EXPECT_EQ(dialog->awards->text, "7/40");
    EXPECT_EQ(dialog->medals->text, "3/30");
    EXPECT_EQ(dialog->deckSlots->text, "6");
    EXPECT_EQ(dialog->reserveTime->text, "02:30");
    EXPECT_EQ(dialog->sealedRating->text, "1500");
    EXPECT_EQ(dialog->sealedRecord->text, "3-1");
    EXPECT_EQ(dialog->constructedRating->text, "1200");
    EXPECT_EQ(dialog->constructedRecord->text, "2-1");
    EXPECT_EQ(dialog->teamRating->text, "900");
    EXPECT_EQ(dialog->teamRecord->text, "0-1");
    EXPECT_EQ(dialog->ffaRating->text, "600");
    EXPECT_EQ(dialog->ffaRecord->text, "0-1");
    EXPECT_EQ(dialog->tournamentsGold->text, "1");
    EXPECT_EQ(dialog->tournamentsSilver->text, "2");
    EXPECT_EQ(dialog->tournamentsBronze->text, "5");
    EXPECT_EQ(dialog->rankName->text, "Captain");
    EXPECT_EQ(dialog->playerName->text, "Bertram");
    const auto insignia = std::dynamic_pointer_cast<WindowTexture>(dialog->rank->visual);
    ASSERT_TRUE(insignia);
    EXPECT_EQ(insignia->texture, "ranks/rank12");

    using enum Medal;
    EXPECT_EQ(medals(dialog->trainingLevels), (std::vector<Medal>{None, Silver, None, None, None, None, None, None, None, None}))
        << "mission 0 and mission 11 are not shown";
    EXPECT_EQ(medals(dialog->campaignLevels), (std::vector<Medal>{Gold, None, Bronze, None, None, None, None, None, None, None}));
    EXPECT_EQ(medals(dialog->coopLevels), (std::vector<Medal>{None, None, None, None, None, None, None, None, None, Silver}))
        << "level 7 changes nothing";

    ASSERT_TRUE(bench.click("awardsDlg/close"));
    bench.step(30);
    EXPECT_TRUE(bench.shown<AwardsDlg>().empty());
}

// Until the reply the dialog says it is loading; a fault or a reply of the wrong shape is said in
// the name's place, never shown as a "Private" with zeros.
TEST_F(AwardsDlgTest, AFaultOrAReplyOfTheWrongShapeIsSaid)
{
    struct Case {
        const char* what;
        bool fault;
        std::string reply;
    };
    const Case cases[] = {
        {"a fault", true, ""},
        {"a player id as a text", false, wire::st({{"playerId", wire::s("x")}})},
        {"no player id", false, wire::st({{"rank", wire::i(3)}, {"sealedWins", wire::i(2)}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        faultNext = c.fault;
        misshapen = c.reply;
        holdNext = true;
        askedFor = -1;
        const auto dialog = open(78).lock();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(bench.stepUntil([&] { return askedFor == 78; })) << bench.trace();
        bench.step(5);
        EXPECT_EQ(dialog->playerName->text, "Loading the statistics...");
        const int reqid = heldReqid.exchange(0);
        bench.server()->post([this, reqid](GameSession& session) { answerStats(session, reqid); });
        ASSERT_TRUE(bench.stepUntil([&] { return dialog->playerName->text != "Loading the statistics..."; }))
            << bench.trace();
        EXPECT_EQ(dialog->playerName->text, "The statistics could not be read");
        EXPECT_EQ(dialog->rankName->text, "");
        EXPECT_EQ(dialog->rating->text, "");
        EXPECT_EQ(dialog->record->text, "");
        EXPECT_EQ(medals(dialog->campaignLevels), std::vector<Medal>(10, Medal::None));
        EXPECT_EQ(bench.shown<AwardsDlg>().size(), 1u) << "it stays open";
        dialog->close();
        bench.step(5);
    }
}

TEST_F(AwardsDlgTest, AMedalShowsNoneUntilALevelAndKeepsItsLookForOtherNumbers)
{
    std::shared_ptr<CompletionLevel> medal;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/completionLevel", medal)) << bench.trace();
    ASSERT_TRUE(medal->none && medal->bronze && medal->silver && medal->gold);
    EXPECT_EQ(medalOf(*medal), Medal::None);
    using enum Medal;
    // Each step starts from the look the one before left.
    for (const auto& [level, look] : std::vector<std::pair<int, Medal>>{
             {0, Bronze}, {3, Bronze}, {1, Silver}, {-1, Silver}, {2, Gold}, {INT_MIN, Gold}, {0, Bronze}})
        EXPECT_EQ((medal->setLevel(level), medalOf(*medal)), look) << level;
}

TEST_F(AwardsDlgTest, MedalMapsShowOnTheMedalOfEachMissionNumber)
{
    using enum Medal;
    const std::vector<Medal> none(10, None);
    struct Case {
        std::map<int, int> levels;
        std::vector<Medal> shown;
    };
    const std::vector<Case> cases = {
        {{{1, 2}, {3, 0}}, {Gold, None, Bronze, None, None, None, None, None, None, None}},
        {{{0, 2}, {-5, 1}, {11, 0}, {INT_MAX, 2}, {INT_MIN, 2}}, none},
        {{{10, 1}, {2, 3}, {4, -1}}, {None, None, None, None, None, None, None, None, None, Silver}},
        {{}, none},
    };
    for (const Case& c : cases) {
        std::shared_ptr<AwardsDlg> dialog;
        ASSERT_TRUE(PersistableFactory::instance()->restore(AwardsDlg::definitionName, dialog));
        PlayerStatsRecord stats;
        stats.trainingLevels = c.levels;
        stats.campaignLevels = c.levels;
        stats.coopLevels = c.levels;
        dialog->showStats(stats);
        for (const auto* row : {&dialog->trainingLevels, &dialog->campaignLevels, &dialog->coopLevels})
            EXPECT_EQ(medals(*row), c.shown) << c.levels.size() << " entries";
    }

    // A second reply changes only the medals its maps name.
    std::shared_ptr<AwardsDlg> dialog;
    ASSERT_TRUE(PersistableFactory::instance()->restore(AwardsDlg::definitionName, dialog));
    PlayerStatsRecord first;
    first.campaignLevels = {{1, 0}, {2, 1}};
    dialog->showStats(first);
    PlayerStatsRecord second;
    second.campaignLevels = {{2, 2}, {5, 0}};
    dialog->showStats(second);
    EXPECT_EQ(medals(dialog->campaignLevels), (std::vector<Medal>{Bronze, Gold, None, None, Bronze, None, None, None, None, None}));
}

TEST(AwardsDlgTexts, OverallRatingsAndRecords)
{
    struct Case {
        float sealed, constructed, team, ffa;
        int shown;
    };
    for (const Case& c : {Case{1500.9f, 1200, 900, 600, 1150}, Case{0, 0, 0, 0, 0}, Case{-30, 0, 0, 0, -10},
             Case{1e30f, 1e30f, 0, 0, INT_MAX}, Case{NAN, 1500, 0, 0, 0}, Case{-INFINITY, 0, 0, 0, INT_MIN}}) {
        PlayerStatsRecord stats;
        stats.sealedRating = c.sealed;
        stats.constructedRating = c.constructed;
        stats.randomTeamRating = c.team;
        stats.ffaRating = c.ffa;
        EXPECT_EQ(AwardsDlg::overallRating(stats), c.shown) << c.sealed << " " << c.constructed;
    }
    EXPECT_EQ(AwardsDlg::recordText(5, 4), "5-4");
    EXPECT_EQ(AwardsDlg::recordText(int64_t{INT_MAX} * 4, 0), "8589934588-0") << "totals do not wrap";
}

TEST(AwardsDlgTexts, ReserveTimes)
{
    for (const auto& [seconds, shown] : std::vector<std::pair<int, std::string>>{{0, "01:00"}, {59, "01:59"},
             {60, "02:00"}, {90, "02:30"}, {6000, "101:00"}, {-90, "01:00"}, {INT_MAX, "35791395:07"}})
        EXPECT_EQ(AwardsDlg::reserveTimeText(seconds), shown) << seconds;
}

} // namespace
