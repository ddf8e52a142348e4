/*
 * Checks how players are grouped into teams and how team indexes are handed out from lobby slots.
 * Teams maps a player id to a team index, and its pairwise test, its precomputed side and its
 * stored form must agree. TeamAssignment starts from a first free index: a human brings an index
 * that is recorded for the slot's team, while a computer player takes the recorded index or draws
 * the next free one. Order therefore matters, since a computer player can join a human only after
 * that human was assigned. Refused calls must leave the recorded state as it was.
 */
#include "world/TeamAssignment.h"
#include "world/Teams.h"

#include "brask/VxError.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

using vx::Player;
using vx::PlayerSlot;
using vx::TeamAssignment;
using vx::Teams;

namespace {

PlayerSlot slot(int32_t number, bool hasTeam, int32_t team, bool cpu = false)
{
    PlayerSlot s;
    s.slot = number;
    s.hasTeam = hasTeam;
    s.team = team;
    s.cpu = cpu;
    return s;
}

Player player(uint32_t id, int32_t team = 0)
{
    Player p;
    p.id = id;
    p.team = team;
    return p;
}

// Expects fn to throw VxError with this message.
template <class Fn>
void expectVxError(Fn fn, const std::string& message)
{
    // A missing exception is reported as a non-fatal failure, so the calling test still runs its
    // later state checks. An exception of another type is not caught here and ends the test.
    try {
        fn();
        ADD_FAILURE() << "no VxError, expected " << message;
    } catch (const vx::VxError& error) {
        EXPECT_EQ(error.what(), message);
    }
}

} // namespace

TEST(TeamsTest, TeammatesAreTheSamePlayerOrTwoPlayersOfOneTeam)
{
    Teams teams;
    teams.teams = {{1, 0}, {2, 0}, {3, 1}};
    struct Case {
        int32_t a;
        int32_t b;
        bool mates;
    };
    // Ids 0, 5 and 6 are not in the map. Such a player is a teammate of itself, as {5, 5} and {0,
    // 0} show, but two unmapped players such as {5, 6} do not form a team together. The mirrored
    // pairs check that the order of arguments makes no difference.
    const Case cases[] = {
        {1, 2, true}, {2, 1, true}, {1, 3, false}, {5, 5, true}, {0, 0, true},
        {5, 6, false}, {1, 5, false}, {5, 1, false}, {0, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(teams.areTeammates(c.a, c.b), c.mates) << c.a << " " << c.b;
}

// A side answers as areTeammates does for every owner, also for a side larger than it holds
// itself (a map read from outside) and for a player missing from the map.
TEST(TeamsTest, ASideAnswersAsTheTeammateTest)
{
    Teams teams;
    teams.teams = {{1, 0}, {2, 0}, {3, 1}, {4, 2}};
    // Adds players 10 to 21 to team 2, which with player 4 makes thirteen members, the large side
    // that the loop below needs.
    for (int32_t i = 10; i < 22; ++i)
        teams.teams[i] = 2;
    // Covers players without a map entry (0 and 30), a pair (1 and 2), a lone member (3) and three
    // members of the large side (4, 15 and 21).
    for (const int32_t player : {0, 1, 2, 3, 4, 15, 21, 30}) {
        const Teams::Side side = teams.sideOf(player);
        // The owners run past both ends of the mapped ids, so -1 and 22 to 31 check that a side
        // does not claim strangers.
        for (int32_t owner = -1; owner < 32; ++owner)
            EXPECT_EQ(side.contains(owner), teams.areTeammates(owner, player)) << owner << " " << player;
    }
}

TEST(TeamsTest, TeamNamesBothWays)
{
    const char* const names[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel"};
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(Teams::teamName(i), names[i]);
        EXPECT_EQ(Teams::teamFromName(names[i]), i);
    }
    EXPECT_EQ(Teams::teamName(8), "");
    EXPECT_EQ(Teams::teamName(-1), "");
    // Names are matched with their case, so "hotel" is not "Hotel". Failure is -1, because 0 is a
    // real index (Alpha).
    EXPECT_EQ(Teams::teamFromName("hotel"), -1);
    EXPECT_EQ(Teams::teamFromName(""), -1);
}

TEST(TeamsTest, WrittenOnItsOwnTheMapReadsBack)
{
    vx::test::PlatformGuard guard;
    Teams teams;
    // The large id equals 0x7FFFFFD0, the first computer player id used in the assignment tests
    // below, so ids near the top of the int32_t range must survive writing and reading.
    teams.teams = {{7, 1}, {2147483600, 9}};
    auto reader = vx::test::readerOf(vx::test::documentOf(teams));
    ASSERT_TRUE(reader);
    Teams back;
    ASSERT_TRUE(back.restoreFromReader(*reader)) << guard.debugOutput().text();
    EXPECT_EQ(back.teams, teams.teams);
}

TEST(TeamAssignmentTest, CpuPlayersShareTheIndexOfTheirSlotTeam)
{
    // Slots 0 and 1 have no team, so their equal team value 0 must not join them: they draw 9 and
    // 10. Slot 2 opens slot team 4 with 11, slot 3 reuses that 11, and slot 4 opens slot team 5
    // with 12, which leaves 13 as the next index.
    const std::vector<PlayerSlot> slots = {slot(0, false, 0, true), slot(1, false, 0, true), slot(2, true, 4, true),
                                           slot(3, true, 4, true), slot(4, true, 5, true)};
    TeamAssignment assignment(9);
    Player a = player(0x7FFFFFD0);
    Player b = player(0x7FFFFFD1);
    Player c = player(0x7FFFFFD2);
    Player d = player(0x7FFFFFD3);
    Player e = player(0x7FFFFFD4);
    assignment.assignCpuPlayer(a, 0, slots);
    assignment.assignCpuPlayer(b, 1, slots);
    assignment.assignCpuPlayer(c, 2, slots);
    assignment.assignCpuPlayer(d, 3, slots);
    assignment.assignCpuPlayer(e, 4, slots);
    EXPECT_EQ(a.team, 9);
    EXPECT_EQ(b.team, 10);
    EXPECT_EQ(c.team, 11);
    EXPECT_EQ(d.team, 11);
    EXPECT_EQ(e.team, 12);
    EXPECT_EQ(assignment.nextTeam, 13);
}

TEST(TeamAssignmentTest, CpuPlayersJoinTheHumanOfTheirSlotTeam)
{
    const std::vector<PlayerSlot> slots = {slot(0, true, 1), slot(1, true, 1, true), slot(2, true, 0, true)};
    TeamAssignment assignment(9);
    // The human's own index 2 is recorded for slot team 1, so the computer player in slot 1 gets 2
    // without drawing an index. Slot team 0 has no record yet, so the other one draws 9.
    assignment.assignPlayer(player(501, 2), 0, slots);
    Player mate = player(0x7FFFFFD0);
    Player other = player(0x7FFFFFD1);
    assignment.assignCpuPlayer(mate, 1, slots);
    assignment.assignCpuPlayer(other, 2, slots);
    EXPECT_EQ(mate.team, 2);
    EXPECT_EQ(other.team, 9);
}

TEST(TeamAssignmentTest, PlayerIdsAreNeverTakenForTeamIndexes)
{
    const std::vector<PlayerSlot> slots = {slot(0, true, 0), slot(1, true, 1), slot(2, true, 0)};
    TeamAssignment assignment(9);
    // The first player's team index 2 is recorded; the second player's id is 2 as well. That is
    // a different player, who must be assigned.
    assignment.assignPlayer(player(1, 2), 0, slots);
    EXPECT_NO_THROW(assignment.assignPlayer(player(2, 3), 1, slots));
    EXPECT_EQ(assignment.slotTeams.at(0), 2);
    EXPECT_EQ(assignment.slotTeams.at(1), 3);

    // The same player a second time is refused and changes nothing.
    expectVxError([&] { assignment.assignPlayer(player(1, 7), 2, slots); }, "player has already been assigned to a slot");
    EXPECT_EQ(assignment.slotTeams.at(0), 2);
}

TEST(TeamAssignmentTest, UnknownSlotNumbersThrowAndChangeNothing)
{
    // The slot numbers differ from the positions in the list. Slot 0 must be refused although the
    // list has an element 0, which shows that the lookup goes by the slot's number.
    const std::vector<PlayerSlot> slots = {slot(3, true, 0), slot(7, true, 1, true)};
    TeamAssignment assignment(9);
    expectVxError([&] { assignment.assignPlayer(player(1), 4, slots); }, "unknown slotNo");
    // The starting team 42 is a marker: finding it unchanged shows that the lookup failed before
    // the player or the next index was touched.
    Player cpu = player(0x7FFFFFD0, 42);
    expectVxError([&] { assignment.assignCpuPlayer(cpu, 0, slots); }, "unknown slotNo");
    EXPECT_EQ(cpu.team, 42);
    EXPECT_EQ(assignment.nextTeam, 9);
    EXPECT_TRUE(assignment.slotTeams.empty());
    // A refused assignment does not count as one: the player may still be assigned.
    EXPECT_NO_THROW(assignment.assignPlayer(player(1), 3, slots));
}
