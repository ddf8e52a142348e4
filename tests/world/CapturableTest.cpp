/*
 * Checks how places on the map change owner and what they pay. The capture tests run a Capturable
 * through turns, each an occupation check followed by a capture step, over a unit list that holds
 * the place itself and its visitors. Displays that write to a vector show which reports went out,
 * and the platform guard collects the trace text. The later tests cover definitions, the order of
 * scoring and capture at a control point, and the payment of a gold mine.
 */
#include "world/Capturable.h"
#include "world/ControlPoint.h"
#include "world/GoldMineUnit.h"
#include "world/HexMap.h"
#include "world/NullDisplay.h"
#include "world/UnitRow.h"

#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

using vx::Capturable;
using vx::HexCoord;
using vx::Unit;
using vx::UnitType;

namespace {

using Units = std::list<std::shared_ptr<Unit>>;

// Writes down the owner and occupation reports.
class OwnerDisplay : public vx::NullDisplay {
public:
    // Only a reference to the log is kept, so the vector must live longer than the display.
    explicit OwnerDisplay(std::vector<std::string>& log) : log_(log) {}
    void setOwner(uint32_t playerId) override { log_.push_back("owner " + std::to_string(playerId)); }
    void setOccupied(bool occupied, int32_t occupierId) override
    {
        log_.push_back(std::string(occupied ? "occupied " : "free ") + std::to_string(occupierId));
    }

private:
    std::vector<std::string>& log_;
};

// Position, type and owner are the fields the capture cases vary; the id shows up as capturerId
// and in the reports.
std::shared_ptr<Unit> unitAt(int32_t id, uint32_t owner, UnitType type, HexCoord hex)
{
    auto unit = std::make_shared<Unit>();
    unit->id = id;
    unit->playerId = owner;
    unit->unitType = type;
    unit->position = hex;
    return unit;
}

// A capturable of player 1 on (2, 2) with two ends of turn needed, reporting to a log.
class CapturableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        place->id = 10;
        place->playerId = 1;
        place->unitType = UnitType::Building;
        place->position = {2, 2};
        place->requiredForCapture = 2;
        place->setDisplay(std::make_shared<OwnerDisplay>(log));
        // The place comes first in the list, which a later test relies on when it cuts the list
        // back to one entry.
        units.push_back(place);
    }
    std::string traces() { return guard.debugOutput().text(); }
    // A turn of ticks with the given units on the map, then its end.
    void turn()
    {
        // checkOccupation must come first: it updates occupied, reports a change and clears the
        // count on an empty hex. captureStep then counts the turn and may change the owner.
        place->checkOccupation(units);
        place->captureStep(units);
    }

    vx::test::PlatformGuard guard;
    // Declared before place so that it is destroyed after it; the display held there refers to
    // this vector.
    std::vector<std::string> log;
    std::shared_ptr<Capturable> place = std::make_shared<Capturable>();
    Units units;
};

} // namespace

// With two ends of turn needed, the first only brings the count to 1 and the second reaches 2 and
// changes the owner. The count then returns to 0 while capturerId keeps the unit. Occupation is
// reported when it changes, not each turn, so the log has a single "occupied 20".
TEST_F(CapturableTest, ForeignInfantryCapturesAfterTheRequiredEndsOfTurn)
{
    auto infantry = unitAt(20, 2, UnitType::Infantry, {2, 2});
    units.push_back(infantry);

    turn();
    EXPECT_EQ(place->playerId, 1u);
    EXPECT_TRUE(place->occupied);
    EXPECT_EQ(place->captureAccumulator, 1u);
    EXPECT_EQ(place->capturerId, 20);
    EXPECT_NE(traces().find("10 occupied by 20"), std::string::npos);
    EXPECT_NE(traces().find("counter incremented to 1"), std::string::npos);
    EXPECT_NE(traces().find("1 < 2"), std::string::npos);

    turn();
    EXPECT_EQ(place->playerId, 2u);
    EXPECT_EQ(place->captureAccumulator, 0u);
    EXPECT_EQ(place->capturerId, 20);
    EXPECT_NE(traces().find("counter incremented to 2"), std::string::npos);
    EXPECT_NE(traces().find("10 is captured by unit 20 player 2"), std::string::npos);
    EXPECT_EQ(log, (std::vector<std::string>{"occupied 20", "owner 2"}));
}

TEST_F(CapturableTest, ATickWithoutInfantryClearsTheCount)
{
    auto infantry = unitAt(20, 2, UnitType::Infantry, {2, 2});
    units.push_back(infantry);
    turn();
    ASSERT_EQ(place->captureAccumulator, 1u);

    // It steps off for a tick and back on before the turn ends.
    infantry->position = {3, 3};
    // One check with the hex empty is enough to lose the count, even though no turn ends here.
    place->checkOccupation(units);
    EXPECT_FALSE(place->occupied);
    EXPECT_EQ(place->captureAccumulator, 0u);
    EXPECT_EQ(place->capturerId, 0);
    infantry->position = {2, 2};
    turn();
    // Counting began again: without the reset this second end of turn would have reached 2 and
    // handed the place over.
    EXPECT_EQ(place->captureAccumulator, 1u);
    EXPECT_EQ(place->playerId, 1u);
    EXPECT_EQ(log, (std::vector<std::string>{"occupied 20", "free 0", "occupied 20"}));
}

// The hex is never seen empty here, so the count restarts because the occupier's id differs. The
// new unit's own turn still counts, which leaves 1 rather than 0.
TEST_F(CapturableTest, ANewOccupierRestartsTheCount)
{
    auto first = unitAt(20, 2, UnitType::Infantry, {2, 2});
    units.push_back(first);
    turn();
    units.remove(first);
    units.push_back(unitAt(21, 3, UnitType::Infantry, {2, 2}));
    turn();
    EXPECT_EQ(place->capturerId, 21);
    EXPECT_EQ(place->captureAccumulator, 1u);
    EXPECT_EQ(place->playerId, 1u);
    EXPECT_NE(traces().find("new occupier, counter reset"), std::string::npos);
}

// Occupying and capturing are separate: own infantry occupies without changing the owner, and a
// ground unit does neither. Infantry with owner 0 counts as foreign, so after two turns the place
// belongs to nobody.
TEST_F(CapturableTest, WhoStandsOnTheHexDecides)
{
    struct Case {
        const char* what;
        uint32_t owner;
        UnitType type;
        HexCoord hex;
        uint32_t ownerAfterTwoTurns;
        bool occupied;
    };
    const Case cases[] = {
        {"own infantry", 1, UnitType::Infantry, {2, 2}, 1, true},
        {"ownerless infantry makes it neutral", 0, UnitType::Infantry, {2, 2}, 0, true},
        {"a tank neither occupies nor captures", 2, UnitType::Ground, {2, 2}, 1, false},
        {"infantry on the next hex", 2, UnitType::Infantry, {2, 3}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The place is shared by all cases, so the state left by the one before is put back by
        // hand.
        place->playerId = 1;
        place->captureAccumulator = 0;
        place->capturerId = 0;
        place->occupied = false;
        // Drops the visitor of the previous case and keeps the place.
        units.resize(1);
        units.push_back(unitAt(20, c.owner, c.type, c.hex));
        turn();
        turn();
        EXPECT_EQ(place->playerId, c.ownerAfterTwoTurns);
        EXPECT_EQ(place->occupied, c.occupied);
    }
}

// Own infantry neither advances nor clears a count. The standing unit is 20 and the stored
// capturer 30, yet the change of id does not trigger the restart seen with a foreign occupier.
TEST_F(CapturableTest, OwnInfantryKeepsTheCounters)
{
    place->captureAccumulator = 1;
    place->capturerId = 30;
    units.push_back(unitAt(20, 1, UnitType::Infantry, {2, 2}));
    // Called without checkOccupation, so the counters are checked against the capture step alone.
    place->captureStep(units);
    EXPECT_EQ(place->captureAccumulator, 1u);
    EXPECT_EQ(place->capturerId, 30);
    EXPECT_EQ(traces().find("occupier is not owner"), std::string::npos);
}

// A surviving teammate outweighs the heir: with heir 7 the place goes to 7 only if no teammate is
// left, otherwise to 0.
TEST_F(CapturableTest, EliminationHandsTheCapturableOn)
{
    struct Case {
        uint32_t eliminated;
        uint32_t heir;
        bool teammateSurvives;
        uint32_t owner;
    };
    const Case cases[] = {
        {1, 7, false, 7}, // the heir takes it
        {1, 7, true, 0},  // a surviving teammate: neutral
        {1, 0, false, 0}, // nobody eliminated him: neutral
        {5, 7, false, 1}, // somebody else's elimination
    };
    for (const Case& c : cases) {
        place->playerId = 1;
        // True in every case, also when another player was eliminated, so the result does not tell
        // whether the owner changed.
        EXPECT_TRUE(place->onOwnerEliminated(c.eliminated, c.heir, c.teammateSurvives));
        EXPECT_EQ(place->playerId, c.owner) << c.eliminated << " " << c.heir << " " << c.teammateSurvives;
    }
}

TEST_F(CapturableTest, CannotBeDestroyed)
{
    // The call answers true and yet leaves the place standing; only isDestroyed tells whether it
    // is gone.
    EXPECT_TRUE(place->destroy());
    EXPECT_FALSE(place->isDestroyed());
}

TEST(CapturableKindsTest, DefinitionGivesCaptureTurnsAndGold)
{
    vx::UnitRow row;
    row.className = "GoldMineUnit";
    row.unitType = UnitType::Building;
    row.requiredForCapture = 3;
    row.goldPerTurn = 25;
    vx::GoldMineUnit mine;
    mine.initFromDefinition(row, nullptr, "goldmine");
    EXPECT_EQ(mine.requiredForCapture, 3u);
    EXPECT_EQ(mine.goldPerTurn, 25);

    // A row without the numbers keeps the kind's defaults.
    vx::ControlPoint point;
    point.initFromDefinition(vx::UnitRow{}, nullptr, "controlpoint");
    EXPECT_EQ(point.requiredForCapture, 1u);
}

namespace {

class GoldDisplay : public vx::NullDisplay {
public:
    // Zero payments can be told from missing ones: a reported 0 would be an entry, no report
    // leaves the vector empty.
    explicit GoldDisplay(std::vector<int32_t>& paid) : paid_(paid) {}
    void goldEarned(int32_t amount) override { paid_.push_back(amount); }

private:
    std::vector<int32_t>& paid_;
};

// Ids are 1 and 2 at indexes 0 and 1, so owner 0 or 7 in the cases below matches nobody.
std::vector<vx::Player> twoPlayers()
{
    std::vector<vx::Player> players(2);
    players[0].id = 1;
    players[1].id = 2;
    return players;
}

} // namespace

// endTurn decides on the point before it runs the capture step. Enemy infantry already costs the
// owner the point on its first turn, while the place is still his. Own infantry does not stand in
// the way, and an owner missing from the list earns nothing for anyone.
TEST(ControlPointTest, VictoryPointBeforeTheCaptureStep)
{
    vx::test::PlatformGuard guard;
    struct Case {
        const char* what;
        uint32_t owner;
        uint32_t infantryOwner; // 99: no infantry
        int32_t pointsOfPlayer1;
        bool refused;
    };
    const Case cases[] = {
        {"held in peace", 1, 99, 1, false},
        {"own infantry on it", 1, 1, 1, false},
        {"enemy infantry on it", 1, 2, 0, true},
        {"no owner", 0, 99, 0, false},
        {"owner not in the game", 7, 99, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Traces pile up in the guard, so without this the refusal text of one case would be found
        // again in the next.
        guard.debugOutput().clear();
        auto point = std::make_shared<vx::ControlPoint>();
        point->id = 10;
        point->playerId = c.owner;
        // Two turns are needed so that the single capture step below leaves a count of 1 to see
        // instead of changing the owner.
        point->requiredForCapture = 2;
        Units units{point};
        if (c.infantryOwner != 99)
            units.push_back(unitAt(20, c.infantryOwner, UnitType::Infantry, point->position));
        auto players = twoPlayers();
        vx::HexMap map;
        EXPECT_FALSE(point->endTurn(units, players, map));
        EXPECT_EQ(players[0].victoryPoints, c.pointsOfPlayer1);
        EXPECT_EQ(players[0].accountVictoryPoints, c.pointsOfPlayer1);
        EXPECT_EQ(players[0].turnVictoryPoints, c.pointsOfPlayer1);
        EXPECT_EQ(players[1].victoryPoints, 0);
        EXPECT_EQ(guard.debugOutput().text().find(
                      "control point 10 occupied by enemy infantry 20, no victory points awarded") != std::string::npos,
                  c.refused);
        // The capture step ran after the point: enemy infantry has counted once.
        EXPECT_EQ(point->captureAccumulator, c.refused ? 1u : 0u);
    }
}

// A payment raises the purse, the total earned and the earnings of the turn by the same amount:
// 100 becomes 150 with 50 gold per turn. A negative rate pays nothing rather than taking gold
// away, so -5 leaves 100.
TEST(GoldMineUnitTest, PaysALivingOwnerAtTheStartOfATurn)
{
    struct Case {
        const char* what;
        uint32_t owner;
        int32_t goldPerTurn;
        bool ownerDead;
        int32_t paid;
    };
    const Case cases[] = {
        {"owned", 1, 50, false, 50},
        {"neutral", 0, 50, false, 0},
        {"dead owner", 1, 50, true, 0},
        {"no gold", 1, 0, false, 0},
        {"negative gold", 1, -5, false, 0},
        {"owner not in the game", 7, 50, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int32_t> told;
        vx::GoldMineUnit mine;
        mine.playerId = c.owner;
        mine.goldPerTurn = c.goldPerTurn;
        mine.setDisplay(std::make_shared<GoldDisplay>(told));
        auto players = twoPlayers();
        players[0].gold = 100;
        players[0].dead = c.ownerDead;
        mine.payGold(players);
        EXPECT_EQ(players[0].gold, 100 + c.paid);
        EXPECT_EQ(players[0].goldEarned, static_cast<uint32_t>(c.paid));
        EXPECT_EQ(players[0].turnGoldEarned, c.paid);
        EXPECT_EQ(players[1].gold, 0);
        // When nothing is paid the display must not be told at all, not even of 0.
        EXPECT_EQ(told, c.paid ? std::vector<int32_t>{c.paid} : std::vector<int32_t>{});
    }
}
