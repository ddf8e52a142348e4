/*
 * Checks a hex map from its text form to its use in play. Most tests compose a short document,
 * read it with readMap and then ask the map for slots, step terrain, lines of sight or mission
 * units; the team check fills its slots by hand. Reading does more than fill fields: it numbers
 * slots, supplies default units, carries tile flags to the hexes, readies the line tracer and
 * drops units that stand off the map. The tests therefore look at the state after the read and at
 * the messages collected by PlatformGuard. The last ones write a map back, load one by name and
 * make it current.
 */
#include "world/HexMap.h"

#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"
#include "world/TextForms.h"

#include <gtest/gtest.h>

#include <sstream>

using vx::HexCoord;
using vx::HexMap;
using vx::PlayerSlot;
using vx::TerrainType;

namespace {

// One entry of the "hexes" dictionary: the coordinate object is the key and the MapHex its value.
// The tile is given by the name of its node in the tile set.
std::string hexEntry(int x, int y, const std::string& tile, int orientation = 0, int height = 0)
{
    std::ostringstream s;
    s << "object HexCoord { hex = vec2i(" << x << ", " << y << "); } = object MapHex { tile = \"" << tile
      << "\"; orientation = " << orientation << "; height = " << height << "; }\n";
    return s.str();
}

// A terrain string has one letter for each of the six edges, counted from 0, so the wall has its
// barrier on edge 1. The wall leaves blocksLos false and the forest has six open edges, which lets
// a test tell a terrain barrier from a blocked view.
const std::string tileSetText = "tileSet = object TileSet { visual = \"tiles/test\"; tiles = array {\n"
                                "object HexTile { node = \"grass\"; terrain = \"OOOOOO\"; blocksLos = false; }\n"
                                "object HexTile { node = \"wall\"; terrain = \"OBOOOO\"; blocksLos = false; }\n"
                                "object HexTile { node = \"forest\"; terrain = \"OOOOOO\"; blocksLos = true; }\n"
                                "} }\n";

// A map document with the given keys inside its scope.
std::string mapDocument(const std::string& keys)
{
    return "A0\nobject HexMap\n{\n" + keys + "}\n";
}

// A row of grass from (0,0) to (4,0) with a turned, raised wall at (1,0) and a forest at (3,0).
std::string rowKeys()
{
    // Heights along the row are 1, 3, 0, 0, 0, so a step onto the wall climbs 2 from the west and
    // 3 from the east.
    return tileSetText + "hexes = _dictionary {\n" + hexEntry(0, 0, "grass", 0, 1) + hexEntry(1, 0, "wall", 1, 3) +
           hexEntry(2, 0, "grass") + hexEntry(3, 0, "forest") + hexEntry(4, 0, "grass") + "}\n";
}

// Gives null both when no reader could be made and when the object could not be read, so callers
// check the result before they use it.
std::shared_ptr<HexMap> readMap(const std::string& document)
{
    auto reader = vx::test::readerOf(document, false, true);
    std::shared_ptr<HexMap> map;
    if (!reader || !vx::PersistableFactory::instance()->readObject(*reader, map))
        return nullptr;
    return map;
}

// Keys left out of the text take whatever a restore gives them, which is what the slot tests look
// at.
std::string slotText(const std::string& keys)
{
    return "object PlayerSlot { " + keys + " }\n";
}

// The team number is stored even when hasTeam is false, so a case can show that the flag decides
// and not the number.
PlayerSlot teamSlot(bool cpu, bool hasTeam, int32_t team)
{
    PlayerSlot slot;
    slot.cpu = cpu;
    slot.hasTeam = hasTeam;
    slot.team = team;
    return slot;
}

} // namespace

TEST(HexMapTest, SlotsAreRenumberedOnlyWhenOneHasNoNumber)
{
    vx::test::PlatformGuard guard;
    // With a number on each slot, the gap between 3 and 7 is kept.
    auto numbered = readMap(mapDocument("headquarters = array {\n" + slotText("slot = 3;") + slotText("slot = 7;") + "}\n"));
    ASSERT_NE(numbered, nullptr) << guard.debugOutput().text();
    ASSERT_EQ(numbered->slots.size(), 2u);
    EXPECT_EQ(numbered->slots[0].slot, 3);
    EXPECT_EQ(numbered->slots[1].slot, 7);

    // The third slot has no number, so all three are renumbered by position: 3, 7 and none become
    // 0, 1 and 2.
    auto mixed = readMap(mapDocument("headquarters = array {\n" + slotText("slot = 3;") + slotText("slot = 7;") +
                                     slotText("cpu = true;") + "}\n"));
    ASSERT_NE(mixed, nullptr);
    ASSERT_EQ(mixed->slots.size(), 3u);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(mixed->slots[static_cast<size_t>(i)].slot, i);

    PlayerSlot found;
    // findSlot goes by the new numbers: 2 is now the cpu slot that had none, and 7 is gone.
    EXPECT_TRUE(mixed->findSlot(2, found));
    EXPECT_TRUE(found.cpu);
    EXPECT_FALSE(mixed->findSlot(7, found));
}

TEST(HexMapTest, SlotsOfferTheDefaultUnitsUnlessTheyListTheirOwn)
{
    vx::test::PlatformGuard guard;
    // A missing purchaseMenu and an empty one differ: the first takes the default units, the
    // second offers nothing. A menu of its own replaces the defaults instead of adding to them.
    auto map = readMap(mapDocument("headquarters = array {\n" + slotText("slot = 0;") +
                                   slotText("slot = 1; purchaseMenu = array { }") +
                                   slotText("slot = 2; purchaseMenu = array { \"infantry\"; \"recon\"; }") + "}\n"));
    ASSERT_NE(map, nullptr) << guard.debugOutput().text();
    ASSERT_EQ(map->slots.size(), 3u);
    EXPECT_EQ(map->slots[0].purchaseMenu, (std::vector<std::string>{"aahalftrack", "recon", "heavytank", "artillery",
                                                                    "heli", "fighter", "lighttank", "infantry"}));
    EXPECT_TRUE(map->slots[1].purchaseMenu.empty());
    EXPECT_EQ(map->slots[2].purchaseMenu, (std::vector<std::string>{"infantry", "recon"}));
    EXPECT_EQ(map->slots[0].display, "units/hq");
    EXPECT_EQ(map->slots[0].startingGold, 400);
    EXPECT_EQ(map->slots[0].goldPerTurn, 35);
}

// Teams are valid when the slots not played by the cpu all have a team and the teams are of equal
// size. Team 0 has to be among them: with two players each in teams 1 and 2, the players per team
// come out as 0 and the map is refused.
TEST(HexMapTest, ValidateTeamsGivesEachResult)
{
    struct Case {
        const char* name;
        std::vector<PlayerSlot> slots;
        bool valid;
        int32_t teamCount;
        int32_t playersPerTeam;
        const char* trace;
    };
    // The outputs are set on failure too: the unequal case, with two players against one, gives 0
    // teams but still 2 players per team. A cpu slot without a team does no harm in the second
    // case, while a human one without a team fails the last.
    const Case cases[] = {
        {"two teams of two",
         {teamSlot(false, true, 0), teamSlot(false, true, 0), teamSlot(false, true, 1), teamSlot(false, true, 1)},
         true, 2, 2, nullptr},
        {"cpu slots are not counted",
         {teamSlot(false, true, 0), teamSlot(true, true, 0), teamSlot(false, true, 1), teamSlot(true, false, 0)},
         true, 2, 1, nullptr},
        {"unequal", {teamSlot(false, true, 0), teamSlot(false, true, 0), teamSlot(false, true, 1)}, false, 0, 2,
         "map teams are not the same size"},
        {"no team 0",
         {teamSlot(false, true, 1), teamSlot(false, true, 1), teamSlot(false, true, 2), teamSlot(false, true, 2)},
         false, 0, 0, "players per team < 1"},
        {"only cpu", {teamSlot(true, true, 0), teamSlot(true, false, 0)}, false, 0, 0, "map has < 1 teams"},
        {"no slots", {}, false, 0, 0, "map has < 1 teams"},
        {"a slot without team", {teamSlot(false, true, 0), teamSlot(false, false, 1)}, false, 0, 0,
         "map has at least one non-team slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::PlatformGuard guard;
        HexMap map;
        map.slots = c.slots;
        // A start value that no case expects shows that both outputs are written, also when the
        // answer is false.
        int32_t teamCount = -5;
        int32_t playersPerTeam = -5;
        EXPECT_EQ(map.validateTeams(teamCount, playersPerTeam), c.valid);
        EXPECT_EQ(teamCount, c.teamCount);
        EXPECT_EQ(playersPerTeam, c.playersPerTeam);
        // A valid map must leave no message at all, whereas a refused one has to name its reason.
        if (c.trace)
            EXPECT_NE(guard.debugOutput().text().find(c.trace), std::string::npos) << guard.debugOutput().text();
        else
            EXPECT_EQ(guard.debugOutput().text(), "");
    }
}

TEST(HexMapTest, StepTerrainReadsTheEnteredEdgeAfterTheTurnAndTheClimb)
{
    vx::test::PlatformGuard guard;
    auto map = readMap(mapDocument(rowKeys()));
    ASSERT_NE(map, nullptr) << guard.debugOutput().text();

    struct Case {
        HexCoord from;
        HexCoord to;
        bool ok;
        TerrainType terrain;
        int32_t heightDiff;
    };
    // (2,0) lies in direction 2 of the wall at (1,0), turned by 1: edge 1, the barrier.
    const Case cases[] = {
        {{2, 0}, {1, 0}, true, TerrainType::Barrier, 3},
        {{0, 0}, {1, 0}, true, TerrainType::Open, 2},
        {{1, 0}, {0, 0}, true, TerrainType::Open, -2},
        {{1, 1}, {1, 0}, true, TerrainType::Open, 3}, // from outside the map: no height to compare
        {{0, 0}, {2, 0}, false, TerrainType::Water, -7},
        {{0, 0}, {0, 0}, false, TerrainType::Water, -7},
        {{0, 0}, {-1, 0}, false, TerrainType::Water, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y);
        // The three refused steps (two hexes away, no move, target off the map) must leave these
        // start values as they are.
        TerrainType terrain = TerrainType::Water;
        int32_t heightDiff = -7;
        EXPECT_EQ(map->stepTerrain(c.from, c.to, terrain, heightDiff), c.ok);
        EXPECT_EQ(terrain, c.terrain);
        // A source off the map does not refuse the step: the terrain of the target is still read,
        // and the difference is 0 for want of a second height.
        if (c.from == HexCoord(1, 1))
            EXPECT_EQ(heightDiff, 0);
        else
            EXPECT_EQ(heightDiff, c.heightDiff);
    }
    // Left by the step from (1,1). The text is matched letter by letter, so the spelling here has
    // to be that of the message.
    EXPECT_NE(guard.debugOutput().text().find("from coord not found for hight"), std::string::npos);
}

TEST(HexMapTest, MissingTilesAreReportedAndCountAsImpassable)
{
    vx::test::PlatformGuard guard;
    auto map = readMap(mapDocument(tileSetText + "hexes = _dictionary {\n" + hexEntry(0, 0, "grass") +
                                   hexEntry(1, 0, "lava") + "}\n"));
    ASSERT_NE(map, nullptr) << guard.debugOutput().text();
    EXPECT_NE(guard.debugOutput().text().find("tile lava not found in tileset"), std::string::npos);

    // The entry already present shows that hexTerrains appends: one Road and six edges make seven.
    std::vector<TerrainType> edges{TerrainType::Road};
    // True means that the hex is on the map, not that its tile was found; an unknown tile gives
    // six impassable edges.
    EXPECT_TRUE(map->hexTerrains({1, 0}, edges));
    EXPECT_EQ(edges, (std::vector<TerrainType>{TerrainType::Road, TerrainType::Impassable, TerrainType::Impassable,
                                               TerrainType::Impassable, TerrainType::Impassable,
                                               TerrainType::Impassable, TerrainType::Impassable}));
    edges.clear();
    // A hex off the map gives false and appends nothing, so the vector is still empty for the bare
    // map below.
    EXPECT_FALSE(map->hexTerrains({5, 5}, edges));
    EXPECT_TRUE(edges.empty());

    // Stepping into the unknown tile: the height is known, the terrain is not.
    TerrainType terrain = TerrainType::Water;
    int32_t heightDiff = 9;
    // Here the answer is false although heightDiff has been written, going from 9 to 0. Callers
    // can't count on both outputs being untouched after a refusal.
    EXPECT_FALSE(map->stepTerrain({0, 0}, {1, 0}, terrain, heightDiff));
    EXPECT_EQ(terrain, TerrainType::Water);
    EXPECT_EQ(heightDiff, 0);

    // Without any tile set every tile is missing.
    auto bare = readMap(mapDocument("hexes = _dictionary {\n" + hexEntry(0, 0, "grass") + "}\n"));
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(bare->hexTerrains({0, 0}, edges));
    EXPECT_EQ(edges, std::vector<TerrainType>(6, TerrainType::Impassable));
}

TEST(HexMapTest, TileFlagsReachTheLineTracerAndCopiesTraceTheirOwnHexes)
{
    vx::test::PlatformGuard guard;
    auto map = readMap(mapDocument(rowKeys()));
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->hexes.at({3, 0}).blocksLos);
    EXPECT_FALSE(map->hexes.at({1, 0}).blocksLos);
    // No rebuild is called here: a map fresh from reading already has its tracer filled.
    EXPECT_EQ(map->lineTracer.blockingHexes(), (std::vector<HexCoord>{{3, 0}}));
    EXPECT_FALSE(map->lineTracer.traceLine({2, 0}, {4, 0}, {}));
    // The wall stands higher than both ends.
    EXPECT_FALSE(map->lineTracer.traceLine({0, 0}, {2, 0}, {}));

    std::unique_ptr<vx::Persistable> cloned = map->clone();
    // The pointer only looks into the clone; cloned owns it and has to outlive the uses of copy
    // below.
    auto* copy = dynamic_cast<HexMap*>(cloned.get());
    ASSERT_NE(copy, nullptr);
    HexMap assigned;
    assigned = *map;
    map.reset(); // a copy whose tracer still looked at the original would now read freed memory
    for (HexMap* m : {copy, &assigned}) {
        // Clearing the flag in the copy's own hexes and rebuilding must empty the list. The hexes
        // from (2,0) to (4,0) all have height 0, so the forest's flag was the one thing in the
        // way.
        m->hexes.at({3, 0}).blocksLos = false;
        m->lineTracer.rebuild();
        EXPECT_TRUE(m->lineTracer.blockingHexes().empty());
        EXPECT_TRUE(m->lineTracer.traceLine({2, 0}, {4, 0}, {}));
    }
    std::vector<HexCoord> listed;
    copy->listHexes(listed);
    EXPECT_EQ(listed, (std::vector<HexCoord>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
    EXPECT_TRUE(copy->hasHex({4, 0}));
    EXPECT_FALSE(copy->hasHex({5, 0}));
}

TEST(HexMapTest, MissionUnitsOffTheMapAreRemovedAndPathsCut)
{
    vx::test::PlatformGuard guard;
    const auto unit = [](int id, int x, int y, const std::string& path) {
        return "object Unit { id = " + std::to_string(id) + "; position = object HexCoord { hex = vec2i(" +
               std::to_string(x) + ", " + std::to_string(y) + "); } " + path + " }\n";
    };
    // The path is cut at the first hex off the map: (9,9) goes, and (3,0) after it goes too
    // although it is on the map. Keeping it would leave a jump from (2,0).
    const std::string path = "path = array { object HexCoord { hex = vec2i(1, 0); } object HexCoord { hex = "
                             "vec2i(2, 0); } object HexCoord { hex = vec2i(9, 9); } object HexCoord { hex = "
                             "vec2i(3, 0); } }";
    // Turn 2 is written before turn 1, so the order of the messages checked below comes from the
    // turn numbers and not from the text. Within a turn the order of the list holds, 5 before 8.
    auto map = readMap(mapDocument(rowKeys() + "missionUnits = _dictionary {\n2 = array {\n" + unit(5, 7, 7, "") +
                                   unit(6, 0, 0, path) + unit(8, 8, 8, "") + "}\n1 = array {\n" + unit(7, 6, 6, "") +
                                   "}\n}\n"));
    ASSERT_NE(map, nullptr) << guard.debugOutput().text();
    const std::string trace = guard.debugOutput().text();
    const size_t seven = trace.find("removing unit 7 at invalid location");
    const size_t five = trace.find("removing unit 5 at invalid location");
    const size_t eight = trace.find("removing unit 8 at invalid location");
    ASSERT_NE(seven, std::string::npos) << trace;
    EXPECT_LT(seven, five); // turns in ascending order
    EXPECT_LT(five, eight);
    // The turn keeps its key when its last unit is removed; at() would throw if the key were gone.
    EXPECT_TRUE(map->missionUnits.at(1).empty());
    ASSERT_EQ(map->missionUnits.at(2).size(), 1u);
    const auto& kept = *map->missionUnits.at(2).front();
    EXPECT_EQ(kept.id, 6);
    EXPECT_EQ(kept.path, (std::vector<HexCoord>{{1, 0}, {2, 0}}));
}

TEST(HexMapTest, AMissionUnitStoredInPursuitWithAPathWalksItsPath)
{
    vx::test::PlatformGuard guard;
    // Both hexes of the path are on the map, so nothing is cut and the stored path survives whole.
    // Having a path then outweighs the stored pursuit and its target.
    const std::string unit = "object Unit { id = 6; position = object HexCoord { hex = vec2i(0, 0); } path = array { "
                             "object HexCoord { hex = vec2i(1, 0); } object HexCoord { hex = vec2i(2, 0); } } "
                             "movement = \"pursuit\"; target = 9; }\n";
    auto map = readMap(mapDocument(rowKeys() + "missionUnits = _dictionary {\n1 = array {\n" + unit + "}\n}\n"));
    ASSERT_NE(map, nullptr) << guard.debugOutput().text();
    ASSERT_EQ(map->missionUnits.at(1).size(), 1u);
    const auto& kept = *map->missionUnits.at(1).front();
    EXPECT_EQ(kept.movement, vx::MovementMode::Path);
    EXPECT_EQ(kept.path, (std::vector<HexCoord>{{1, 0}, {2, 0}}));
}

TEST(HexMapTest, WritesItsKeysInOrderAndReadsThemBack)
{
    vx::test::PlatformGuard guard;
    auto map = readMap(mapDocument(rowKeys()));
    ASSERT_NE(map, nullptr);
    map->name = "Row";
    map->description = "five hexes";
    map->victoryPoints = 30;
    map->startingGold = 500;
    map->maxPlayersRequired = true;
    map->fileName = "row";
    PlayerSlot slot = teamSlot(false, true, 1);
    slot.slot = 0;
    slot.pos = {2, 0};
    slot.region.hexes = {{1, 0}, {2, 0}};
    slot.orientation = 3;
    // Written as "unknown" and read back as 0, so this value does not survive the round trip.
    slot.ai = 2;
    slot.overrideMapStartingGold = true;
    slot.startingGold = 650;
    slot.killTeammatesOnDeath = true;
    slot.purchaseMenu = {"infantry"};
    map->slots = {slot};
    map->resources = {{0, 0}};
    map->controlPoints = {{4, 0}, {2, 0}};
    map->titleDialog = "intro";
    map->turnDialogs = {{3, "reinforcements"}};
    auto guarded = std::make_shared<vx::Unit>();
    guarded->id = 11;
    // The position must be on the map, or the unit would be removed when the document is read
    // back.
    guarded->position = {4, 0};
    map->missionUnits[3] = {guarded};

    const std::string document = vx::test::documentOf(*map);
    vx::test::expectKeysInOrder(document, {"name", "description", "victoryPoints", "startingGold", "maxPlayersRequired",
                                           "tileSet", "headquarters", "hexes", "resources", "controlPoints",
                                           "missionUnits", "gameTriggers", "titleDialog", "turnDialogs",
                                           "objectives"});
    // The file name is not part of the document. It is set by load, which is why the map read back
    // below has an empty one.
    EXPECT_EQ(document.find("fileName"), std::string::npos);
    EXPECT_NE(document.find("ai = \"unknown\";"), std::string::npos);

    auto back = readMap(document);
    ASSERT_NE(back, nullptr) << guard.debugOutput().text();
    EXPECT_EQ(back->name, "Row");
    EXPECT_EQ(back->victoryPoints, 30);
    EXPECT_EQ(back->startingGold, 500);
    EXPECT_TRUE(back->maxPlayersRequired);
    EXPECT_EQ(back->fileName, "");
    EXPECT_EQ(back->hexes.size(), 5u);
    EXPECT_EQ(back->resources, map->resources);
    EXPECT_EQ(back->controlPoints, map->controlPoints);
    EXPECT_EQ(back->turnDialogs, map->turnDialogs);
    EXPECT_EQ(back->titleDialog, "intro");
    ASSERT_EQ(back->slots.size(), 1u);
    const PlayerSlot& readSlot = back->slots[0];
    EXPECT_EQ(readSlot.pos, HexCoord(2, 0));
    EXPECT_EQ(readSlot.region.hexes, slot.region.hexes);
    EXPECT_EQ(readSlot.orientation, 3);
    EXPECT_EQ(readSlot.ai, 0); // "unknown" leaves the constructor's value
    EXPECT_TRUE(readSlot.overrideMapStartingGold);
    EXPECT_EQ(readSlot.startingGold, 650);
    EXPECT_TRUE(readSlot.killTeammatesOnDeath);
    EXPECT_EQ(readSlot.purchaseMenu, slot.purchaseMenu);
    ASSERT_EQ(back->missionUnits.at(3).size(), 1u);
    EXPECT_EQ(back->missionUnits.at(3).front()->id, 11);

    // maxPlayersRequired is reset before every restore.
    auto reader = vx::test::readerOf(mapDocument("name = \"again\";\n"));
    // Restores into the map that already holds true. The document has no such key, so the false
    // comes from the reset and not from the text.
    ASSERT_TRUE(back->restoreFromReader(*reader));
    EXPECT_FALSE(back->maxPlayersRequired);
    EXPECT_EQ(back->name, "again");
}

TEST(HexMapTest, LoadsPlainMapNamesOnlyAndBecomesCurrent)
{
    vx::test::PlatformGuard guard;
    vx::test::TempDir dir;
    dir.write("maps/row.bp2", mapDocument(rowKeys()));
    // A readable map just outside the maps folder: "../outside" has to be refused for its name,
    // since the file itself exists.
    dir.write("outside.bp2", mapDocument(rowKeys()));
    auto& archive = *vx::ArchiveManager::instance();
    // The archive manager is shared by the whole process, so the old root is kept and put back for
    // the tests that follow.
    const std::string oldRoot = archive.dataRoot();
    archive.setDataRoot(dir.path().string());

    std::shared_ptr<HexMap> map;
    EXPECT_TRUE(HexMap::load("row", map)) << guard.debugOutput().text();
    ASSERT_NE(map, nullptr);
    // The bare name as it was asked for, without folder or extension.
    EXPECT_EQ(map->fileName, "row");
    EXPECT_EQ(map->hexes.size(), 5u);

    std::shared_ptr<HexMap> refused;
    for (const char* name : {"../outside", "/etc/passwd", "row.bp2/..", "", "missing"})
        EXPECT_FALSE(HexMap::load(name, refused)) << name;
    // A failed load leaves the caller's pointer as it was.
    EXPECT_EQ(refused, nullptr);
    archive.setDataRoot(oldRoot);

    // Watches the map without owning it, to show who keeps it alive: after map.reset() the current
    // map is the owner left, and setting null lets it go. That also leaves no current map behind
    // for later tests.
    std::weak_ptr<HexMap> watch = map;
    vx::setCurrentMap(map);
    EXPECT_EQ(vx::currentMap(), map);
    map.reset();
    EXPECT_FALSE(watch.expired());
    vx::setCurrentMap(nullptr);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(vx::currentMap(), nullptr);
}
