/*
 * Checks the rules that decide whether a unit may be put on a hex, in three parts: the text naming
 * the accepted unit kinds, the saved form of a rule set, and the placement decision itself. The
 * decision tests share a fixture that builds a small map, three players and three units afresh for
 * each test. Its check() passes one rule set and one hex to canPlace and turns the answer into a
 * string, empty for allowed. The refusal texts are compared exactly, so they also pin which rule
 * speaks when more than one could.
 */
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/PlacementHex.h"
#include "world/Unit.h"

#include "support/TestMaps.h"

#include "brask/io/PersistableFactory.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::PlacementHex;
using vx::TerrainType;
using vx::Unit;
using vx::UnitType;

TEST(PlacementHexTest, UnitKindsText)
{
    struct Case {
        bool air, ground, infantry, building;
        const char* text;
    };
    // The texts are exact, spaces included: commas stand only between kinds, while "building "
    // ends in a space even when it is the sole kind. The refusal messages further down embed this
    // text, so a change here shows up there too.
    const Case cases[] = {
        {false, false, false, false, ""},
        {false, true, true, false, "ground, infantry"},
        {false, false, false, true, "building "},
        {true, true, true, true, "air, ground, infantry, building "},
    };
    for (const Case& c : cases) {
        PlacementHex rules;
        rules.air = c.air;
        rules.ground = c.ground;
        rules.infantry = c.infantry;
        rules.building = c.building;
        EXPECT_EQ(rules.unitKindsText(), c.text);
    }
}

TEST(PlacementHexTest, KeysInOrderAndBack)
{
    vx::test::PlatformGuard guard;
    PlacementHex rules;
    rules.adjacentToFriendly = true;
    rules.infantry = true;
    rules.visibilityRequired = false;
    rules.adjacentDistance = 3;
    const std::string document = vx::test::documentOf(rules);
    // The whole text is compared, so the order of the keys counts as well as their values, and
    // flags that are false are written out too.
    EXPECT_EQ(document, "A0\nobject PlacementHex\n{\n"
                        "\tadjacentToFriendly = true;\n\tadjacentToSameFriendly = false;\n\tair = false;\n"
                        "\tground = false;\n\tinfantry = true;\n\tbuilding = false;\n\tstartingRegion = false;\n"
                        "\tfriendlyStartingRegions = false;\n\tdenyEnemyStartingRegion = false;\n"
                        "\tadjacentToPrevious = false;\n\tadjacentDistance = 3;\n\tvisibilityRequired = false;\n}");
    auto reader = vx::test::readerOf(document);
    std::shared_ptr<PlacementHex> back;
    // The assertion ends the test if reading fails, so back is not dereferenced while null.
    // Writing the object again and comparing texts covers all keys at once.
    ASSERT_TRUE(reader && vx::PersistableFactory::instance()->readObject(*reader, back));
    EXPECT_EQ(vx::test::documentOf(*back), document);

    // Only the low 16 bits of the distance are kept.
    reader = vx::test::readerOf("A0\nobject PlacementHex\n{\n\tadjacentDistance = 65538;\n}");
    // 65538 is 65536 + 2, so 2 remains.
    ASSERT_TRUE(reader && vx::PersistableFactory::instance()->readObject(*reader, back));
    EXPECT_EQ(back->adjacentDistance, 2);
    // The text leaves this key out, so it gets its default, true; the false read into the previous
    // object does not carry over.
    EXPECT_TRUE(back->visibilityRequired);
}

namespace {

// An 8 x 8 field as the current map. Players 1 and 2 are one team, player 3 the other; their
// starting hexes are slot 0 {(0,0),(0,1)}, slot 1 {(7,0)} and slot 2 {(7,7),(6,7)}. Player 1 has a
// tank on (2,2) seeing one hex around and an infantry squad on (5,2); player 3 a tank on (4,4).
class CanPlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        map = vx::test::fieldMap(8, 8);
        vx::test::setHex(*map, {3, 0}, "water");
        const std::vector<std::vector<HexCoord>> regions = {{{0, 0}, {0, 1}}, {{7, 0}}, {{7, 7}, {6, 7}}};
        for (int32_t i = 0; i < 3; ++i) {
            vx::PlayerSlot slot;
            slot.slot = i;
            for (const HexCoord& hex : regions[i])
                slot.region.hexes.push_back(hex);
            map->slots.push_back(slot);
        }
        // The current map is global state, which is why TearDown has to clear it for the tests
        // that follow.
        vx::setCurrentMap(map);
        // Each pair is a player id and a team. The loop index becomes the player's location, which
        // ties player 1 to slot 0, player 2 to slot 1 and player 3 to slot 2.
        const std::pair<uint32_t, int32_t> players[] = {{1, 0}, {2, 0}, {3, 1}};
        for (int32_t i = 0; i < 3; ++i) {
            vx::Player p;
            p.id = players[i].first;
            p.team = players[i].second;
            p.location = i;
            state.players.push_back(p);
        }
        add(10, 1, {2, 2}, UnitType::Ground);
        add(11, 1, {5, 2}, UnitType::Infantry);
        add(12, 3, {4, 4}, UnitType::Ground);
        state.onRestored();
        // The id matches none of the units 10 to 12, so the newcomer is not mistaken for one
        // already on the map.
        newcomer.id = 99;
        newcomer.playerId = 1;
        // Open ground is the only terrain with a speed, so water at (3,0) cannot be entered.
        newcomer.terrainSpeeds = {{TerrainType::Open, {2, 1}}};
    }
    void TearDown() override { vx::setCurrentMap(nullptr); }

    void add(int32_t id, uint32_t owner, HexCoord at, UnitType type)
    {
        auto unit = std::make_shared<Unit>();
        unit->id = id;
        unit->playerId = owner;
        unit->position = at;
        unit->unitType = type;
        unit->vision = 1;
        state.units.push_back(unit);
    }
    // "" when allowed, else the message.
    std::string check(const PlacementHex& rules, HexCoord hex, std::vector<HexCoord> used = {}, uint32_t player = 1)
    {
        std::string message = "untouched";
        const bool allowed = rules.canPlace(*map, hex, state, player, used, newcomer, message);
        // The marker text shows whether canPlace wrote a message: it must do so when it refuses
        // and must leave the string alone when it allows.
        EXPECT_EQ(allowed, message == "untouched") << message;
        return allowed ? "" : message;
    }

    // Declared first, so it is set up before the map, state and newcomer and destroyed after them.
    vx::test::PlatformGuard guard;
    std::shared_ptr<vx::HexMap> map;
    vx::HexState state;
    Unit newcomer;
};

// Takes a plain function pointer, so only lambdas without captures can be passed.
PlacementHex rulesWith(void (*set)(PlacementHex&))
{
    PlacementHex rules;
    set(rules);
    return rules;
}

} // namespace

TEST_F(CanPlaceTest, DecisionLadder)
{
    struct Case {
        const char* what;
        PlacementHex rules;
        HexCoord hex;
        std::vector<HexCoord> used;
        std::string result;
    };
    // Sight is switched off here so that a refusal comes from the adjacency rule and not from
    // visibility.
    const auto blindAdjacent = [](PlacementHex& r) {
        r.visibilityRequired = false;
        r.adjacentToFriendly = true;
        r.ground = true;
        r.infantry = true;
    };
    const Case cases[] = {
        {"default, seen", PlacementHex(), {2, 3}, {}, ""},
        {"default, unseen", PlacementHex(), {6, 4}, {}, "no visibility into hex"},
        {"water all round", PlacementHex(), {3, 0}, {}, "unit is unable to enter this terrain"},
        {"occupied by an enemy", rulesWith([](PlacementHex& r) { r.visibilityRequired = false; }), {4, 4}, {},
         "hex is not empty"},
        {"own start needs no sight", rulesWith([](PlacementHex& r) { r.startingRegion = true; }), {0, 0}, {}, ""},
        {"own start rule elsewhere", rulesWith([](PlacementHex& r) { r.startingRegion = true; }), {6, 4}, {},
         "no visibility into hex"},
        {"teammate's start, allowed", rulesWith([](PlacementHex& r) { r.friendlyStartingRegions = true; }), {7, 0},
         {}, ""},
        {"not a friendly start", rulesWith([](PlacementHex& r) { r.friendlyStartingRegions = true; }), {2, 3}, {},
         "hex must be in friendly starting hexes"},
        {"not the own start", rulesWith([](PlacementHex& r) {
             // With sight still required, the row for (6,4) above reports visibility instead, so
             // the starting hex message needs this switched off. (7,0) is in slot 1, which belongs
             // to player 2.
             r.startingRegion = true;
             r.visibilityRequired = false;
         }),
         {7, 0}, {}, "hex must be in starting hexes"},
        {"enemy start denied", rulesWith([](PlacementHex& r) {
             r.visibilityRequired = false;
             r.denyEnemyStartingRegion = true;
         }),
         {7, 7}, {}, "cannot place on enemy starting hexes"},
        {"enemy start allowed", rulesWith([](PlacementHex& r) { r.visibilityRequired = false; }), {7, 7}, {}, ""},
        {"no friend near", rulesWith(blindAdjacent), {0, 5}, {},
         "hex must be next to a friendly unit (ground, infantry)"},
        {"next to the tank", rulesWith(blindAdjacent), {2, 3}, {}, ""},
        {"only buildings count", rulesWith([](PlacementHex& r) {
             // The tank on (2,2) touches this hex but is a ground unit, and only buildings are
             // accepted as anchors.
             r.visibilityRequired = false;
             r.adjacentToFriendly = true;
             r.building = true;
         }),
         {2, 3}, {}, "hex must be next to a friendly unit (building )"},
        {"an enemy is no anchor", rulesWith(blindAdjacent), {4, 5}, {},
         "hex must be next to a friendly unit (ground, infantry)"},
        {"no friend near, not in own start", rulesWith([](PlacementHex& r) {
             // Either rule alone would be enough, so the refusal names both.
             r.visibilityRequired = false;
             r.adjacentToFriendly = true;
             r.ground = true;
             r.infantry = true;
             r.startingRegion = true;
         }),
         {0, 5}, {}, "hex must be next to friendly unit (ground, infantry) or in starting hexes"},
        {"no friend near, in own start", rulesWith([](PlacementHex& r) {
             // Sight stays required and the tank is two hexes away, yet (0,1) is allowed: being in
             // the own start satisfies both the sight and the adjacency rule.
             r.adjacentToFriendly = true;
             r.ground = true;
             r.startingRegion = true;
         }),
         {0, 1}, {}, ""},
        {"two away counts at distance 2", rulesWith([](PlacementHex& r) {
             // From the tank on (2,2) to (2,4) is two steps, just within the limit; (2,5) in the
             // next row is three.
             r.visibilityRequired = false;
             r.adjacentToFriendly = true;
             r.ground = true;
             r.adjacentDistance = 2;
         }),
         {2, 4}, {}, ""},
        {"three away does not", rulesWith([](PlacementHex& r) {
             r.visibilityRequired = false;
             r.adjacentToFriendly = true;
             r.ground = true;
             r.adjacentDistance = 2;
         }),
         {2, 5}, {}, "hex must be next to a friendly unit (ground)"},
        {"an anchor on a used hex does not count", rulesWith(blindAdjacent), {2, 3}, {{2, 2}},
         "hex must be next to a friendly unit (ground, infantry)"},
        {"next to another friend than before", rulesWith([](PlacementHex& r) {
             // The used hex (2,3) touches the tank, while (5,3) touches only the infantry squad.
             // Both are friends, but no single one is shared.
             r.visibilityRequired = false;
             r.adjacentToFriendly = true;
             r.adjacentToSameFriendly = true;
             r.ground = true;
             r.infantry = true;
         }),
         {5, 3}, {{2, 3}}, "must be placed next to the same friendly unit as previously placed units"},
        {"next to the same friend", rulesWith([](PlacementHex& r) {
             // (3,2) and the used hex (2,3) both touch the tank on (2,2).
             r.visibilityRequired = false;
             r.adjacentToFriendly = true;
             r.adjacentToSameFriendly = true;
             r.ground = true;
         }),
         {3, 2}, {{2, 3}}, ""},
        {"two from the previous hex", rulesWith([](PlacementHex& r) {
             r.visibilityRequired = false;
             r.adjacentToPrevious = true;
             r.startingRegion = true;
         }),
         {0, 3}, {{0, 1}}, "hex must be next to a previous used hex"},
        {"next to the previous hex, no other rule", rulesWith([](PlacementHex& r) {
             // (0,2) is outside slot 0, but touching the used hex (0,1) is enough, even with the
             // starting region rule set.
             r.visibilityRequired = false;
             r.adjacentToPrevious = true;
             r.startingRegion = true;
         }),
         {0, 2}, {{0, 1}}, ""},
    };
    // No row places anything: the units stay as SetUp left them, and earlier placements exist only
    // as the used list.
    for (const Case& c : cases)
        EXPECT_EQ(check(c.rules, c.hex, c.used), c.result) << c.what;
}

TEST_F(CanPlaceTest, TerrainAndPlayerChecks)
{
    // A speed of no hexes: its neighbours step in over open ground, but it may not stand there.
    newcomer.terrainSpeeds = {{TerrainType::Open, {0, 1}}};
    // This text differs from the one for water, where the unit cannot enter at all.
    EXPECT_EQ(check(PlacementHex(), {2, 3}), "invalid terrain");

    // A usable speed is restored so that the unknown player 8 is the only reason left to refuse.
    newcomer.terrainSpeeds = {{TerrainType::Open, {2, 1}}};
    EXPECT_EQ(check(PlacementHex(), {2, 3}, {}, 8), "player not found");
    EXPECT_NE(guard.debugOutput().text().find("player 8 not found"), std::string::npos);

    // The unit being placed is no anchor for itself.
    newcomer.id = 10;
    // Id 10 is the tank on (2,2), the only ground friend beside (2,3). With the newcomer's usual
    // id 99 the tank would count and the hex be allowed, as in the ladder.
    PlacementHex near;
    near.visibilityRequired = false;
    near.adjacentToFriendly = true;
    near.ground = true;
    EXPECT_EQ(check(near, {2, 3}), "hex must be next to a friendly unit (ground)");
}
