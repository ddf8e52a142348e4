#include "world/HexMap.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "support/BundledData.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using vx::HexCoord;
using vx::HexMap;

namespace {

// The bundled data folder as the data root, with the bundled unit table.
class BundledMapsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bundled.ok());
        dataDir = bundled.dir();
    }

    // Maps name unit classes of the rules (gold mines, mines, transports): a program built
    // without one of them fails here rather than checking less.
    std::shared_ptr<HexMap> loadBundled(const std::string& name)
    {
        for (const char* className : {"GoldMineUnit", "MineUnit", "TransportUnit"})
            EXPECT_TRUE(vx::PersistableFactory::instance()->prototypes().contains(className)) << className;
        std::shared_ptr<HexMap> map;
        EXPECT_TRUE(HexMap::load(name, map));
        return map;
    }

    // Loads the map, which says nothing in the trace, has the team layout given and only special
    // hexes a ground unit can stand on: headquarters, starting hexes, resources, control points.
    std::shared_ptr<HexMap> loadValid(const std::string& name, int32_t teams, int32_t perTeam)
    {
        auto map = loadBundled(name);
        EXPECT_NE(map, nullptr) << guard.debugOutput().text();
        if (!map)
            return map;
        EXPECT_EQ(guard.debugOutput().text(), "");
        int32_t teamCount = 0;
        int32_t teamSize = 0;
        EXPECT_TRUE(map->validateTeams(teamCount, teamSize));
        EXPECT_EQ(teamCount, teams);
        EXPECT_EQ(teamSize, perTeam);
        for (const auto& slot : map->slots) {
            expectStandable(*map, slot.pos);
            EXPECT_FALSE(slot.region.hexes.empty());
            for (const HexCoord& start : slot.region.hexes)
                expectStandable(*map, start);
        }
        for (const HexCoord& hex : map->resources)
            expectStandable(*map, hex);
        for (const HexCoord& hex : map->controlPoints)
            expectStandable(*map, hex);
        return map;
    }

    // Every special hex is a map hex on which a ground unit can stand.
    static void expectStandable(const HexMap& map, const HexCoord& hex)
    {
        SCOPED_TRACE(testing::Message() << hex.x << "," << hex.y);
        std::vector<vx::TerrainType> edges;
        ASSERT_TRUE(map.hexTerrains(hex, edges));
        for (vx::TerrainType edge : edges) {
            EXPECT_NE(edge, vx::TerrainType::Impassable);
            EXPECT_NE(edge, vx::TerrainType::Water);
        }
    }

    vx::test::PlatformGuard guard;
    vx::test::BundledData bundled;
    std::string dataDir;
};

} // namespace

TEST_F(BundledMapsTest, DuelIsAOneAgainstOneMap)
{
    auto map = loadValid("duel", 2, 1);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->fileName, "duel");
    EXPECT_FALSE(map->resources.empty());
    EXPECT_FALSE(map->controlPoints.empty());
    EXPECT_FALSE(map->lineTracer.blockingHexes().empty());
}

TEST_F(BundledMapsTest, CrossroadsIsATwoAgainstTwoMapWithGoldMines)
{
    auto map = loadValid("crossroads", 2, 2);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->resources.size(), 4u);
    EXPECT_EQ(map->controlPoints.size(), 3u);
    ASSERT_EQ(map->missionUnits.count(0), 1u);
    const auto& mines = map->missionUnits.at(0);
    ASSERT_EQ(mines.size(), 2u);
    for (const auto& mine : mines) {
        EXPECT_EQ(mine->getDefinedName(), "units/goldmine");
        EXPECT_EQ(mine->playerId, 0u);
        EXPECT_EQ(mine->remainingHp, mine->hitpoints) << "a mine arrives whole";
        EXPECT_GT(mine->remainingHp, 0);
        expectStandable(*map, mine->position);
    }
}

TEST_F(BundledMapsTest, OutpostIsOnePlayerAgainstAComputerSeatWithTriggers)
{
    auto map = loadValid("outpost", 1, 1); // one human seat
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->slots.size(), 2u);
    EXPECT_FALSE(map->slots[0].cpu);
    EXPECT_TRUE(map->slots[1].cpu);
    EXPECT_NE(map->slots[0].team, map->slots[1].team);
    EXPECT_FALSE(map->resources.empty());
    EXPECT_FALSE(map->controlPoints.empty());
    // Its mission opens with its own title dialog.
    EXPECT_EQ(map->titleDialog, "outpost");

    // A neutral gold mine from the start, then the computer's units, each whole on a map hex.
    size_t computerUnits = 0;
    size_t pointSeekers = 0;
    for (const auto& [turn, units] : map->missionUnits) {
        for (const auto& unit : units) {
            SCOPED_TRACE(testing::Message() << "unit " << unit->id);
            expectStandable(*map, unit->position);
            EXPECT_EQ(unit->remainingHp, unit->hitpoints);
            if (turn == 0) {
                EXPECT_EQ(unit->getDefinedName(), "units/goldmine");
                EXPECT_EQ(unit->playerId, 0u);
            } else {
                EXPECT_EQ(unit->playerId, 2u) << "the computer's slot";
                EXPECT_NE(unit->unitAi, vx::UnitAi::None);
                ++computerUnits;
                pointSeekers += unit->unitAi == vx::UnitAi::CaptureControlPoints;
            }
        }
    }
    EXPECT_GE(computerUnits, 2u);
    EXPECT_EQ(pointSeekers, 1u) << "one of them goes for the control point";
    // A unit stored in pursuit with a path walks its path.
    const auto& scout = map->missionUnits.at(1).front();
    EXPECT_EQ(scout->movement, vx::MovementMode::Path);
    EXPECT_FALSE(scout->path.empty());

    // A move, a capture and two kill triggers (one on the computer's headquarters).
    std::set<std::string> kinds;
    for (const auto& trigger : map->gameTriggers.triggers)
        kinds.insert(trigger->getClassName());
    EXPECT_EQ(kinds, (std::set<std::string>{"CaptureTrigger", "KillTrigger", "MoveTrigger"}));
}

// The offline maps on the duel's and the crossroads' ground: the player's seat against computer
// seats of their own (duel and crossroads stay maps for players only), whose units arrive turn
// after turn and act by themselves, with a title dialog and triggers.
TEST_F(BundledMapsTest, FrontierAndFordAreOnePlayerAgainstComputerSeatsThatAct)
{
    struct Case {
        const char* name;
        const char* ground;
        size_t computerSeats;
    };
    for (const Case& c : {Case{"frontier", "duel", 1}, Case{"ford", "crossroads", 2}}) {
        SCOPED_TRACE(c.name);
        auto map = loadValid(c.name, 1, 1); // one human seat
        auto ground = loadBundled(c.ground);
        ASSERT_TRUE(map && ground);
        EXPECT_TRUE(map->hasComputerSeat());
        EXPECT_FALSE(ground->hasComputerSeat()) << "the players' map keeps its seats";
        EXPECT_EQ(map->hexes.size(), ground->hexes.size());
        EXPECT_EQ(map->resources, ground->resources);
        EXPECT_EQ(map->controlPoints, ground->controlPoints);
        EXPECT_EQ(map->titleDialog, c.name);
        size_t computerSeats = 0;
        for (const auto& slot : map->slots)
            if (slot.cpu) {
                ++computerSeats;
                EXPECT_NE(slot.team, map->slots.front().team);
            }
        EXPECT_FALSE(map->slots.front().cpu);
        EXPECT_EQ(computerSeats, c.computerSeats);

        // Every computer seat gets units, each whole on a hex it can stand on, acting by itself.
        std::set<uint32_t> owners;
        for (const auto& [turn, units] : map->missionUnits)
            for (const auto& unit : units) {
                if (unit->playerId == 0)
                    continue; // a neutral gold mine of the ground
                SCOPED_TRACE(testing::Message() << "unit " << unit->id);
                expectStandable(*map, unit->position);
                EXPECT_EQ(unit->remainingHp, unit->hitpoints);
                EXPECT_NE(unit->unitAi, vx::UnitAi::None);
                ASSERT_GE(unit->playerId, 1u);
                ASSERT_LE(unit->playerId, map->slots.size());
                EXPECT_TRUE(map->slots[unit->playerId - 1].cpu) << "a unit of a computer seat";
                owners.insert(unit->playerId);
            }
        EXPECT_EQ(owners.size(), c.computerSeats);
        std::set<std::string> kinds;
        for (const auto& trigger : map->gameTriggers.triggers)
            kinds.insert(trigger->getClassName());
        EXPECT_EQ(kinds, (std::set<std::string>{"KillTrigger", "MoveTrigger"}));
    }
}
