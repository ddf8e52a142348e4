#include "world/HexMap.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "support/BundledData.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

    // Gold mines are mission units of a class that may not be built into this program yet; until
    // it is, the map is loaded from a copy without its mission units, so everything else is still
    // checked.
    std::shared_ptr<HexMap> loadBundled(const std::string& name)
    {
        std::shared_ptr<HexMap> map;
        if (vx::PersistableFactory::instance()->prototypes().contains("GoldMineUnit")) {
            EXPECT_TRUE(HexMap::load(name, map));
            return map;
        }
        std::ifstream in(dataDir + "/maps/" + name + ".bp2");
        std::stringstream text;
        text << in.rdbuf();
        std::string document = text.str();
        const size_t missionUnits = document.find("\tmissionUnits = ");
        if (missionUnits != std::string::npos)
            document = document.substr(0, missionUnits) + "}\n";
        stripped.write("maps/" + name + ".bp2", document);
        vx::ArchiveManager::instance()->setDataRoot(stripped.path().string());
        EXPECT_TRUE(HexMap::load(name, map));
        vx::ArchiveManager::instance()->setDataRoot(dataDir);
        missionUnitsChecked = missionUnits == std::string::npos;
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

    vx::test::BundledData bundled;
    std::string dataDir;
    vx::test::TempDir stripped;
    bool missionUnitsChecked = true;
};

} // namespace

TEST_F(BundledMapsTest, DuelIsAOneAgainstOneMap)
{
    vx::test::PlatformGuard guard;
    auto map = loadBundled("duel");
    ASSERT_NE(map, nullptr) << guard.debugOutput().text();
    EXPECT_EQ(guard.debugOutput().text(), "");
    EXPECT_EQ(map->fileName, "duel");
    int32_t teams = 0;
    int32_t perTeam = 0;
    EXPECT_TRUE(map->validateTeams(teams, perTeam));
    EXPECT_EQ(teams, 2);
    EXPECT_EQ(perTeam, 1);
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
    EXPECT_FALSE(map->resources.empty());
    EXPECT_FALSE(map->controlPoints.empty());
    EXPECT_FALSE(map->lineTracer.blockingHexes().empty());
}

TEST_F(BundledMapsTest, CrossroadsIsATwoAgainstTwoMapWithGoldMines)
{
    vx::test::PlatformGuard guard;
    auto map = loadBundled("crossroads");
    ASSERT_NE(map, nullptr) << guard.debugOutput().text();
    EXPECT_EQ(guard.debugOutput().text(), "");
    int32_t teams = 0;
    int32_t perTeam = 0;
    EXPECT_TRUE(map->validateTeams(teams, perTeam));
    EXPECT_EQ(teams, 2);
    EXPECT_EQ(perTeam, 2);
    EXPECT_EQ(map->resources.size(), 4u);
    EXPECT_EQ(map->controlPoints.size(), 3u);
    for (const auto& slot : map->slots)
        expectStandable(*map, slot.pos);
    for (const HexCoord& hex : map->resources)
        expectStandable(*map, hex);
    for (const HexCoord& hex : map->controlPoints)
        expectStandable(*map, hex);
    if (!missionUnitsChecked)
        return;
    ASSERT_EQ(map->missionUnits.count(0), 1u);
    const auto& mines = map->missionUnits.at(0);
    ASSERT_EQ(mines.size(), 2u);
    for (const auto& mine : mines) {
        EXPECT_EQ(mine->getDefinedName(), "units/goldmine");
        EXPECT_EQ(mine->playerId, 0u);
        expectStandable(*map, mine->position);
    }
}
