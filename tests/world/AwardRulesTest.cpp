/*
 * Drives the award rules with made-up players and checks the codes requested, the playback events
 * and the record of awards given. A check compares a count with fixed thresholds and builds a
 * code; giveAchievements sends it through the server in the context, and only an answer that marks
 * the award as new adds to the events and the record. The context refers to the test's own record,
 * so what the rules add can be inspected afterwards. The last test joins the rules to the bundled
 * catalogue, so that no code can be given that the catalogue lacks.
 */
#include "world/AwardRules.h"

#include "world/AchievementList.h"
#include "world/AwardServer.h"
#include "world/DefinedUnitFactory.h"
#include "world/Player.h"
#include "world/Unit.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/FileInput.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"

#include "barpack/BarPacker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

using vx::Player;
using vx::Unit;
using Status = vx::TurnServerCalls::Status;

namespace {

using Strings = std::vector<std::string>;

// Lines a trace channel receives.
class TraceLines : public vx::TraceOutput {
public:
    // The text is copied, because a view need not stay valid after the call.
    void write(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

Unit victim(const std::string& name)
{
    Unit unit;
    unit.name = name;
    return unit;
}

// The id 3 is the player number in the expected strings, as in "heliHunterBronze 3". The account
// total is set separately and need not equal the sum of the map.
Player killer(std::map<std::string, int32_t> kills, int32_t accountKills = 0)
{
    Player player;
    player.id = 3;
    player.kills = std::move(kills);
    player.accountKills = accountKills;
    return player;
}

// Rules run against a server that gives every award, with awards enabled.
class AwardRulesTest : public ::testing::Test {
protected:
    std::string traces() { return guard.debugOutput().text(); }

    vx::test::PlatformGuard guard;
    std::shared_ptr<vx::test::AwardServer> server = std::make_shared<vx::test::AwardServer>();
    vx::AwardsGiven given;
    // Must stay below the record and the server: members are built in declaration order, and the
    // context refers to the one and takes a raw pointer to the other.
    vx::AwardContext context{true, given, server.get()};
    vx::PlaybackEvents events;
};

} // namespace

TEST_F(AwardRulesTest, KillAwardsAtExactCountsForHuntedUnitsOnly)
{
    struct Case {
        const char* victim;
        std::map<std::string, int32_t> kills; // already booked, this kill included
        int32_t accountKills;
        Strings asked;
    };
    // Three counts matter: kills of the victim's type (2, 5, 8) for the hunter awards, the sum
    // over the map (10, 20, 30) for butcher, and the account total (12, 500, 1000, 2500) for
    // deathDealer. Each must be hit exactly. With 2 lighttank and 8 hq the sum is 10, so an
    // account total of 12 brings all three bronze awards at once. Kills of hq count towards the
    // sum, although destroying one triggers no check.
    const std::vector<Case> cases{
        {"heli", {{"heli", 1}}, 1, {}},
        {"heli", {{"heli", 2}}, 2, {"heliHunterBronze 3"}},
        {"heli", {{"heli", 3}}, 3, {}}, // also two kills booked together from 1: passed over
        {"heli", {{"heli", 5}}, 5, {"heliHunterSilver 3"}},
        {"heli", {{"heli", 8}}, 8, {"heliHunterGold 3"}},
        {"heli", {{"heli", 9}}, 9, {}},
        {"heavytank", {{"heavytank", 2}, {"heli", 2}}, 4, {"heavytankHunterBronze 3"}},
        {"infantry", {{"infantry", 1}, {"hq", 9}}, 10, {"butcherBronze 3"}},
        {"infantry", {{"infantry", 1}, {"recon", 19}}, 20, {"butcherSilver 3"}},
        {"infantry", {{"infantry", 1}, {"recon", 29}}, 30, {"butcherGold 3"}},
        {"infantry", {{"infantry", 1}, {"recon", 30}}, 31, {}},
        {"recon", {{"recon", 1}}, 12, {"deathDealerBronze 3"}},
        {"recon", {{"recon", 1}}, 500, {"deathDealerSilver 3"}},
        {"recon", {{"recon", 1}}, 1000, {"deathDealerGold 3"}},
        {"recon", {{"recon", 1}}, 2500, {"deathDealerPlatinum 3"}},
        {"recon", {{"recon", 1}}, 2501, {}},
        // Every check on its own, in order.
        {"lighttank", {{"lighttank", 2}, {"hq", 8}}, 12, {"lighttankHunterBronze 3", "butcherBronze 3", "deathDealerBronze 3"}},
        // Units outside the hunted nine give nothing, whatever the totals.
        {"hq", {{"hq", 2}, {"infantry", 8}}, 12, {}},
        {"helihero", {{"helihero", 2}, {"infantry", 18}}, 500, {}},
        {"resource", {{"resource", 5}, {"infantry", 25}}, 1000, {}},
        // An armoured transport counts as a transport.
        {"armoredtransport", {{"armoredtransport", 2}}, 2, {"transportHunterBronze 3"}},
        {"armoredtransport", {{"armoredtransport", 1}, {"transport", 1}}, 2, {"transportHunterBronze 3"}},
        {"transport", {{"armoredtransport", 4}, {"transport", 1}}, 5, {"transportHunterSilver 3"}},
        {"armoredtransport", {{"armoredtransport", 1}, {"hq", 9}}, 10, {"butcherBronze 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.victim) + " account " + std::to_string(c.accountKills));
        // The record of given awards is not cleared: transportHunterBronze is requested in two
        // cases, so a code already recorded does not hold back a new request.
        server->asked.clear();
        events.clear();
        vx::checkKillAwards(context, events, 42, killer(c.kills, c.accountKills), victim(c.victim));
        EXPECT_EQ(server->asked, c.asked);
        // The server's default reply is new without a promotion, so each request yields one event.
        ASSERT_EQ(events.size(), c.asked.size());
        for (const auto& event : events)
            EXPECT_EQ(event->tick, 42);
    }
}

TEST_F(AwardRulesTest, HuntedNames)
{
    for (const std::string name : {"aahalftrack", "artillery", "fighter", "heavytank", "heli", "infantry", "transport",
                                   "recon", "lighttank"}) {
        // Starts empty on each pass, so a match has to fill it.
        std::string counted;
        EXPECT_TRUE(vx::huntedUnitName(victim(name), counted)) << name;
        EXPECT_EQ(counted, name);
    }
    std::string counted;
    EXPECT_TRUE(vx::huntedUnitName(victim("armoredtransport"), counted));
    // The counted name is the one whose kills are added up, which is why one armoredtransport and
    // one transport together reach the bronze count of 2.
    EXPECT_EQ(counted, "transport");
    // Near misses show that names are compared whole and with case: a capital letter, a trailing
    // space or a longer word is enough to fail.
    for (const std::string name : {"hq", "Heli", "heli ", "", "tankhero", "transporter"})
        EXPECT_FALSE(vx::huntedUnitName(victim(name), counted)) << name;
}

TEST_F(AwardRulesTest, SurrenderAndFlawlessVictoryAwards)
{
    // The thresholds 1, 5, 25 and 50 must be met exactly, so 2 and 51 give nothing. The events
    // carry tick 0, since this check is passed no tick.
    const std::vector<std::pair<int32_t, Strings>> surrenders{
        {0, {}}, {1, {"achievement 0 3 withHonorBronze"}}, {2, {}}, {5, {"achievement 0 3 withHonorSilver"}},
        {25, {"achievement 0 3 withHonorGold"}}, {50, {"achievement 0 3 withHonorPlatinum"}}, {51, {}}};
    for (const auto& [count, expected] : surrenders) {
        SCOPED_TRACE(count);
        events.clear();
        Player player = killer({});
        player.accountSurrenders = count;
        vx::checkWithHonor(events, context, player);
        EXPECT_EQ(vx::test::awardEvents(events), expected);
    }

    // Team 1 wins: only its members who destroyed something and lost nothing, in the players' order.
    auto member = [](uint32_t id, int32_t team, int32_t kills, int32_t lost) {
        Player p;
        p.id = id;
        p.team = team;
        if (kills > 0)
            p.kills["infantry"] = kills;
        p.unitsLost = lost;
        return p;
    };
    // Players 9 and 7 qualify. Player 2 destroyed nothing, player 4 lost a unit and player 5 is on
    // the other team. Having 9 before 7 shows that the result is not sorted by id.
    const std::vector<Player> players{member(9, 1, 1, 0), member(2, 1, 0, 0), member(4, 1, 3, 1),
                                      member(5, 0, 4, 0), member(7, 1, 6, 0)};
    events.clear();
    vx::checkFlawlessVictory(events, context, 101, players, 1);
    EXPECT_EQ(vx::test::awardEvents(events),
              (Strings{"achievement 101 9 flawlessVictory", "achievement 101 7 flawlessVictory"}));
    // The record is not cleared between the two halves, so it holds the awards of both. It pairs
    // code and player, which lets flawlessVictory appear twice.
    EXPECT_EQ(given, (vx::AwardsGiven{{"withHonorBronze", 3}, {"withHonorSilver", 3}, {"withHonorGold", 3},
                                      {"withHonorPlatinum", 3}, {"flawlessVictory", 9}, {"flawlessVictory", 7}}));
}

TEST_F(AwardRulesTest, DisabledAwardsAskTheServerNothing)
{
    context.awardsEnabled = false;
    // The counts would trigger awards if they were enabled: 2 heli for the hunter, 2 + 8 = 10 for
    // butcher, 12 on the account for deathDealer and one surrender for withHonor.
    Player player = killer({{"heli", 2}, {"hq", 8}}, 12);
    player.accountSurrenders = 1;
    vx::checkKillAwards(context, events, 5, player, victim("heli"));
    vx::checkWithHonor(events, context, player);
    vx::checkFlawlessVictory(events, context, 101, {player}, player.team);
    EXPECT_TRUE(server->asked.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(given.empty());
    // The switch is tested before the award is announced, so even that trace line is absent.
    EXPECT_EQ(traces().find("giving award"), std::string::npos);
}

TEST_F(AwardRulesTest, OnlyNewAwardsBecomeEventsAndFailuresAreTraced)
{
    struct Case {
        const char* what;
        Status status;
        // In order: newly given, promoted, rank. A promotion event needs both flags, so {true,
        // false, 7} and {false, true, 7} produce none.
        vx::TurnServerCalls::AwardReply reply;
        vx::TurnServerCalls::Fault fault;
        bool noCalls;
        bool result;
        Strings events;
        const char* error; // traced failure, or null
    };
    // The failing rows carry a reply that would succeed, to prove that the status is looked at
    // first. A fault reports its own number and text. A failed send ignores them and reports 0 and
    // "connection error", as does a null server. An award the player already had returns false
    // without counting as an error.
    const std::vector<Case> cases{
        {"new and promoted", Status::Answered, {true, true, 7}, {}, false, true,
         {"achievement 33 3 butcherGold", "promotion 33 3 7"}, nullptr},
        {"new", Status::Answered, {true, false, 7}, {}, false, true, {"achievement 33 3 butcherGold"}, nullptr},
        {"already had it", Status::Answered, {false, true, 7}, {}, false, false, {}, nullptr},
        {"server fault", Status::Fault, {true, true, 7}, {2, "request timed out"}, false, false, {},
         "error giving achievement[2]: request timed out"},
        {"not sent", Status::SendFailed, {true, true, 7}, {5, "ignored"}, false, false, {},
         "error giving achievement[0]: connection error"},
        {"no calls installed", Status::Answered, {true, true, 7}, {}, true, false, {},
         "error giving achievement[0]: connection error"},
    };
    auto channel = std::make_shared<TraceLines>();
    // The announcement goes to this channel as well as to the debug output. The exact comparison
    // below also keeps failure texts out of the channel.
    vx::Trace::instance()->setChannel(4, channel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        guard.debugOutput().clear();
        channel->lines.clear();
        events.clear();
        given.clear();
        server->status = c.status;
        server->reply = c.reply;
        server->fault = c.fault;
        // Built anew for each case because the server pointer may be null, but it shares the
        // fixture's record, which was cleared above.
        vx::AwardContext awards{true, given, c.noCalls ? nullptr : server.get()};

        EXPECT_EQ(vx::giveAchievements(33, events, "butcherGold", awards, 3), c.result);
        EXPECT_EQ(vx::test::awardEvents(events), c.events);
        EXPECT_EQ(given, (c.result ? vx::AwardsGiven{{"butcherGold", 3}} : vx::AwardsGiven{}));
        // The announcement is expected in every row, also without a server, so it says that an
        // award was attempted, not that it was given.
        EXPECT_EQ(channel->lines, Strings{"giving award butcherGold to player 3"});
        EXPECT_NE(traces().find("giving award butcherGold to player 3"), std::string::npos);
        if (c.error)
            EXPECT_NE(traces().find(c.error), std::string::npos) << traces();
        else
            EXPECT_EQ(traces().find("error giving achievement"), std::string::npos) << traces();
    }
}

// Every code the rules can build, found by driving them over the unit table's names and every
// count up to past the highest threshold, is in the bundled catalogue.
TEST_F(AwardRulesTest, BundledCatalogueKnowsEveryCodeTheRulesBuild)
{
    const char* sourceDir = std::getenv("VX_SOURCE_DIR");
    ASSERT_NE(sourceDir, nullptr);
    const std::string dataDir = std::string(sourceDir) + "/data";
    // Taking the names from the real unit table means that a unit added there is covered without
    // changing this test.
    vx::DefinedUnitFactory table;
    ASSERT_TRUE(table.loadTables(std::make_shared<vx::FileInput>(dataDir + "/units.txt")));

    for (const auto& [name, row] : table.units()) {
        // A map with one entry makes the type count and the sum equal, so this one loop passes
        // both the hunter thresholds up to 8 and the butcher ones up to 30. The account total
        // stays 0.
        for (int32_t count = 0; count <= 40; ++count)
            vx::checkKillAwards(context, events, 0, killer({{name, count}}), victim(name));
    }
    // The victim must be a hunted unit or the account total is not looked at. The empty map keeps
    // the other two kill awards silent.
    for (int32_t count = 0; count <= 3000; ++count)
        vx::checkKillAwards(context, events, 0, killer({}, count), victim("infantry"));
    for (int32_t count = 0; count <= 100; ++count) {
        Player player = killer({});
        player.accountSurrenders = count;
        vx::checkWithHonor(events, context, player);
    }
    vx::checkFlawlessVictory(events, context, 101, {killer({{"hq", 1}})}, 0);
    // The same code is given many times over the loops; the set keeps one of each.
    std::set<std::string> built;
    for (const auto& [code, playerId] : given)
        built.insert(code);
    // Guards against an empty result: had the loops built no codes, the catalogue checks below
    // would pass without testing anything.
    ASSERT_TRUE(built.contains("transportHunterGold"));

    // The client reads the catalogue from the packed archive; a data folder stands in for it.
    vx::test::TempDir packed;
    std::string error;
    ASSERT_TRUE(vx::BarPacker::packFolder(dataDir, packed.file("Vantorix.bar"), error)) << error;
    vx::ArchiveManager& archives = *vx::ArchiveManager::instance();
    const std::string oldRoot = archives.dataRoot();
    // The same checks run on the loose files and on the packed archive, so a catalogue lost or
    // altered by packing shows up.
    for (bool fromArchive : {false, true}) {
        SCOPED_TRACE(fromArchive ? "archive" : "data folder");
        if (fromArchive) {
            archives.setDataRoot(packed.path().string()); // nothing loose to fall back on
            ASSERT_TRUE(archives.archive().open(packed.file("Vantorix.bar")));
        } else {
            archives.setDataRoot(dataDir);
        }
        guard.debugOutput().clear();
        const bool loaded = vx::AchievementList::loadCatalogue();
        // Archive and root are put back before the result is asserted, because a failing ASSERT
        // leaves the test at once and later tests would inherit them.
        archives.archive() = vx::BarArchive();
        archives.setDataRoot(oldRoot);
        ASSERT_TRUE(loaded) << traces();
        EXPECT_EQ(traces(), "");

        const Strings codes = vx::achievementCodes();
        // Look-ups stop at the first match, so a second entry with the same code could never be
        // reached.
        EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size()) << "duplicate codes";
        for (const std::string& code : built) {
            // An unknown code gives empty strings and 0, so these checks demand both that the code
            // exists and that each of its fields is filled.
            EXPECT_NE(vx::achievementName(code), "") << code;
            EXPECT_NE(vx::achievementType(code), "") << code;
            EXPECT_NE(vx::achievementDescription(code), "") << code;
            EXPECT_NE(vx::achievementImage(code), "") << code;
            EXPECT_GT(vx::achievementXp(code), 0) << code;
        }
        // This fixture has no TearDown of its own, so the catalogue is removed here, before the
        // next pass or test.
        vx::AchievementList::installCatalogue(nullptr);
    }
}
