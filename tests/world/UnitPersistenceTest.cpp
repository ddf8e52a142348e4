/*
 * Checks that units, weapons, buffs, outcomes and triggers survive being written as text and read
 * back. Most tests follow one path: build or restore an object, write it with documentOf, read it
 * with readBack through the shared PersistableFactory, then compare fields and often the text
 * written again. The parsing tests instead feed short hand-written bodies to restoreFromReader on
 * an object they have prepared, and compare the result, the fields and the debug output. Names
 * such as units/tank and weapons/cannon resolve through tables that the fixture registers in SetUp
 * and clears in TearDown, since the factory is shared by the whole process.
 */
#include "world/ArmorBuff.h"
#include "world/DefinedUnitFactory.h"
#include "world/DisableBuff.h"
#include "world/FirepowerBuff.h"
#include "world/GameOutcome.h"
#include "world/GameTriggers.h"
#include "world/HitpointBuff.h"
#include "world/ImmobilizeBuff.h"
#include "world/LegendBuff.h"
#include "world/MarkBuff.h"
#include "world/NullBuff.h"
#include "world/NullDisplay.h"
#include "world/PacifyBuff.h"
#include "world/RangeBuff.h"
#include "world/SpeedBuff.h"
#include "world/Unit.h"
#include "world/VeteranBuff.h"
#include "world/VisibilityBuff.h"
#include "world/VisionBuff.h"

#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "world/SampleUnitTables.h"

#include <gtest/gtest.h>

using vx::HexCoord;
using vx::PersistableFactory;
using vx::Unit;
using vx::UnitType;
using vx::ValueRange;

namespace {

// Gives the factory the unit tables for one test, and takes them away again.
class UnitPersistenceTest : public ::testing::Test {
protected:
    // Loads the tables before handing the factory over, so a factory whose tables did not load is
    // not registered. A failed ASSERT here also makes gtest skip the test body, and TearDown still
    // runs.
    void SetUp() override
    {
        auto factory = std::make_shared<vx::DefinedUnitFactory>();
        ASSERT_TRUE(factory->loadTables(std::make_shared<vx::StringInput>(vx::test::tankTables)));
        PersistableFactory::instance()->addDefinedFactory(factory);
    }
    // Clears every defined factory, not just the one from SetUp, so a test that registers a second
    // table needs no cleanup of its own. It runs after a failed test too, which keeps one test's
    // tables out of the next.
    void TearDown() override { PersistableFactory::instance()->clearDefinedFactories(); }

    // Reads the first object of a document as a T. The checks are EXPECTs because gtest's ASSERT
    // macros return without a value and so do not compile in a function that returns one. When no
    // reader can be made the result is null, so callers must assert on the pointer before using
    // it.
    template <class T>
    std::shared_ptr<T> readBack(const std::string& document)
    {
        auto reader = vx::test::readerOf(document);
        EXPECT_NE(reader, nullptr);
        std::shared_ptr<T> object;
        if (reader) {
            EXPECT_TRUE(PersistableFactory::instance()->readObject(*reader, object)) << document;
        }
        return object;
    }

    // As a member it exists before SetUp and until after TearDown. Its debug output builds up over
    // a whole test, which is why the table-driven tests clear it before each case.
    vx::test::PlatformGuard guard_;
};

// Looks for a line break, one tab, the key and " = ". The single tab keeps out keys of nested
// objects, which are indented further, and it also stops "ai" from matching inside "unitAi" or
// "id" inside "playerId". The result depends on the writer's exact layout, so a change of
// indentation there breaks the callers.
bool has(const std::string& document, const std::string& key)
{
    // Keys of the outermost object only.
    return document.find("\n\t" + key + " = ") != std::string::npos;
}

} // namespace

// Puts a tank restored from the tables into a mid-game state, writes it and reads it back. The
// checks come in three layers: which keys the text holds, whether each field came back, and
// whether a second writing gives the same text.
TEST_F(UnitPersistenceTest, ADefinedUnitWritesOnlyItsStateAndReadsBackEqual)
{
    std::shared_ptr<Unit> unit;
    ASSERT_TRUE(PersistableFactory::instance()->restore("units/tank", unit));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->getDefinedName(), "units/tank");
    EXPECT_EQ(unit->name, "tank");
    EXPECT_EQ(unit->weapon->getDefinedName(), "weapons/cannon");
    unit->id = 12;
    unit->playerId = 4;
    unit->position = HexCoord(3, -1);
    unit->path = {HexCoord(4, -1), HexCoord(5, 0)};
    unit->remainingHp = 61;
    unit->kills = 2;
    unit->unitAi = vx::UnitAi::PursueAny;
    unit->movement = vx::MovementMode::Pursuit;
    // One entry, with the pair {2, 3} as its key and 1 as its count.
    unit->terrainCostCounters = {{{2, 3}, 1}};
    unit->weapon->accumulation = 20;
    // Moves shotCostCounter from 0 to 1, so the document holds a counter for the restore to drop.
    // The text comparison at the end searches for exactly this 1.
    unit->weapon->advanceShot();
    auto haste = std::make_shared<vx::SpeedBuff>();
    haste->percentage = {3, 2};
    haste->name = "haste";
    unit->buffs.add(haste);

    const std::string document = vx::test::documentOf(*unit);
    EXPECT_NE(document.find("defined units/tank"), std::string::npos) << document;
    // State that differs from one tank to the next, and so has to be in the document itself.
    for (const char* state : {"unitType", "ai", "id", "playerId", "position", "remainingHp", "weapon", "path", "buffs",
                              "kills", "unitAi", "movement", "terrainCostCounters"})
        EXPECT_TRUE(has(document, state)) << state << "\n" << document;
    // Values that belong to the definition. The document leaves them out because reading "defined
    // units/tank" supplies them again.
    for (const char* definition : {"name", "fullName", "terrainSpeeds", "hitpoints", "cost", "climb", "blocking"})
        EXPECT_FALSE(has(document, definition)) << definition << "\n" << document;
    // The weapon is a defined weapon too: only its firing state and type.
    EXPECT_NE(document.find("defined weapons/cannon"), std::string::npos) << document;
    EXPECT_FALSE(has(document, "critPercent"));

    std::shared_ptr<Unit> back = readBack<Unit>(document);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getDefinedName(), "units/tank");
    EXPECT_EQ(back->id, 12);
    EXPECT_EQ(back->playerId, 4u);
    EXPECT_EQ(back->position, HexCoord(3, -1));
    EXPECT_EQ(back->path, unit->path);
    EXPECT_EQ(back->remainingHp, 61);
    // The document has no hitpoints key, as checked above, so the 100 comes with the definition,
    // while the 61 for remainingHp is stored state.
    EXPECT_EQ(back->hitpoints, 100);
    EXPECT_EQ(back->kills, 2);
    EXPECT_EQ(back->unitAi, vx::UnitAi::PursueAny);
    EXPECT_EQ(back->movement, vx::MovementMode::Pursuit);
    EXPECT_EQ(back->terrainCostCounters, unit->terrainCostCounters);
    EXPECT_EQ(back->terrainSpeeds, unit->terrainSpeeds);
    // Only the sizes are compared. This test does not call rebuildTickCosts after adding the buff,
    // while the restored unit works out its costs with the buff in place, so the values may
    // differ. The next test compares the contents.
    EXPECT_EQ(back->tickCostCache().size(), unit->tickCostCache().size());
    ASSERT_NE(back->weapon, nullptr);
    // Compares the pointers: accumulation and the shot counter change as a unit fires, so two
    // units must not share one weapon object.
    EXPECT_NE(back->weapon, unit->weapon);
    EXPECT_EQ(back->weapon->accumulation, 20);
    // A stored counter does not survive: a restored weapon starts its cycle again.
    EXPECT_EQ(back->weapon->shotCostCounter, 0);
    EXPECT_EQ(back->weapon->damage, unit->weapon->damage);
    ASSERT_EQ(back->buffs.buffs.size(), 1u);
    EXPECT_STREQ(back->buffs.buffs[0]->getClassName(), "SpeedBuff");
    EXPECT_EQ(back->buffs.buffs[0]->name, "haste");
    // The cast gives null both for a missing display and for one of another kind, so this check
    // also requires that a restored unit has a display at all.
    EXPECT_NE(dynamic_cast<vx::NullDisplay*>(back->getDisplay().get()), nullptr);
    // Written again, the text is the same but for the counter.
    std::string expected = document;
    // The one allowed difference between the two texts: the 1 becomes 0 before they are compared.
    // The ASSERT has to come before the replace, because std::string::replace throws when it is
    // given npos as its position.
    const std::string counter = "shotCostCounter = 1;";
    ASSERT_NE(expected.find(counter), std::string::npos);
    expected.replace(expected.find(counter), counter.size(), "shotCostCounter = 0;");
    EXPECT_EQ(vx::test::documentOf(*back), expected);
}

// The definition's tick costs are left to the restore hook, which sees the document's buffs.
TEST_F(UnitPersistenceTest, ARestoredUnitTakesItsTickCostsFromItsBuffs)
{
    std::shared_ptr<Unit> unit;
    ASSERT_TRUE(PersistableFactory::instance()->restore("units/tank", unit));
    ASSERT_NE(unit, nullptr);
    // A copy by value, taken before the buff is added, so it still holds the costs without haste
    // when the unit's own cache is rebuilt.
    const Unit::TickCostCache plain = unit->tickCostCache();
    ASSERT_FALSE(plain.empty());
    auto haste = std::make_shared<vx::SpeedBuff>();
    haste->percentage = {3, 2};
    unit->buffs.add(haste);
    // Brings the original's costs up to date with the buff, so that there is a correct cache to
    // hold the restored unit against.
    unit->rebuildTickCosts();
    // If haste left the costs unchanged, the equality below would say nothing about whether the
    // restore looked at the buffs.
    ASSERT_NE(unit->tickCostCache(), plain);

    std::shared_ptr<Unit> back = readBack<Unit>(vx::test::documentOf(*unit));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->tickCostCache(), unit->tickCostCache());
    // The same comparison through the public lookup, for both the returned value and the cost it
    // hands out. Both costs start at 0, so a terrain for which neither call sets one still
    // compares equal.
    for (const auto& [terrain, speed] : back->terrainSpeeds) {
        int32_t cost = 0;
        int32_t expected = 0;
        EXPECT_EQ(back->tickCost(terrain, cost), unit->tickCost(terrain, expected));
        EXPECT_EQ(cost, expected);
    }
}

// A unit built in code has no definition to fall back on, so values such as climb, vision and
// blocking must travel in the document itself. A field without a check of its own, such as
// hitpoints, is covered by the comparison of the two texts at the end.
TEST_F(UnitPersistenceTest, AUnitByClassNameWritesEveryKey)
{
    Unit unit;
    unit.name = "scout";
    unit.fullName = "Scout";
    unit.unitType = UnitType::Air;
    unit.terrainSpeeds = {{vx::TerrainType::Water, {1, 2}}, {vx::TerrainType::Open, {3, 1}}};
    unit.climb = 7;
    unit.vision = 5;
    unit.hidden = true;
    unit.blocking = false;
    unit.stationary = true;
    unit.ai = vx::TargetClass::AntiAir;
    unit.hitpoints = 30;
    unit.menu = {"infantry", "recon"};
    unit.lastKnownPosition = HexCoord(-2, 8);
    unit.pow = true;
    unit.transitory = true;
    unit.timeToLive = 3;

    const std::string document = vx::test::documentOf(unit);
    std::shared_ptr<Unit> back = readBack<Unit>(document);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->isDefined());
    EXPECT_EQ(back->name, "scout");
    EXPECT_EQ(back->fullName, "Scout");
    EXPECT_EQ(back->unitType, UnitType::Air);
    EXPECT_EQ(back->terrainSpeeds, unit.terrainSpeeds);
    EXPECT_EQ(back->climb, 7u);
    EXPECT_EQ(back->vision, 5u);
    EXPECT_TRUE(back->hidden);
    EXPECT_FALSE(back->blocking);
    EXPECT_TRUE(back->stationary);
    EXPECT_EQ(back->ai, vx::TargetClass::AntiAir);
    EXPECT_EQ(back->menu, unit.menu);
    EXPECT_EQ(back->lastKnownPosition, HexCoord(-2, 8));
    EXPECT_TRUE(back->pow);
    EXPECT_TRUE(back->transitory);
    EXPECT_EQ(back->timeToLive, 3);
    // No weapon was set, and the restored unit must not gain one.
    EXPECT_EQ(back->weapon, nullptr);
    EXPECT_EQ(vx::test::documentOf(*back), document);
}

// An unknown name is not a read error. restoreFromReader still answers true and the field keeps
// the value it had before: "tank" leaves the Infantry set in the loop, and "sleep" leaves unitAi
// at the None of a new unit.
TEST_F(UnitPersistenceTest, NamedValuesThatDoNotParse)
{
    // The body is the text between the braces of an object Unit. The other members are the return
    // value, the three fields and the debug text expected after reading it.
    struct Case {
        const char* body;
        bool ok;
        UnitType type;
        vx::UnitAi ai;
        vx::TargetClass target;
        const char* trace;
    };
    const Case cases[] = {
        {"unitType = \"tank\";", true, UnitType::Infantry, vx::UnitAi::None, vx::TargetClass::Normal,
         "unknown unit type string tank"},
        {"unitType = \"air\";", true, UnitType::Air, vx::UnitAi::None, vx::TargetClass::Normal, ""},
        {"unitAi = \"pursueAiTarget\";", true, UnitType::Infantry, vx::UnitAi::PursueMarked, vx::TargetClass::Normal,
         ""},
        {"unitAi = \"sleep\";", true, UnitType::Infantry, vx::UnitAi::None, vx::TargetClass::Normal, ""},
        {"ai = \"antiair\";", true, UnitType::Infantry, vx::UnitAi::None, vx::TargetClass::AntiAir, ""},
        {"ai = \"air\";", true, UnitType::Infantry, vx::UnitAi::None, vx::TargetClass::Normal, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Without this, a message traced by an earlier row could satisfy a later one.
        guard_.debugOutput().clear();
        Unit unit;
        // Set before the read, so that a row whose type does not parse can show that the field was
        // left alone.
        unit.unitType = UnitType::Infantry;
        auto reader = vx::test::readerOf(std::string("A0\nobject Unit { ") + c.body + " }\n");
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(unit.restoreFromReader(*reader), c.ok);
        EXPECT_EQ(unit.unitType, c.type);
        EXPECT_EQ(unit.unitAi, c.ai);
        EXPECT_EQ(unit.ai, c.target);
        EXPECT_NE(guard_.debugOutput().text().find(c.trace), std::string::npos) << guard_.debugOutput().text();
    }
    // The older name is accepted when read but not written: "pursueAiTarget" reads as PursueMarked
    // above, and that value is stored as "pursueMarked".
    Unit marked;
    marked.unitAi = vx::UnitAi::PursueMarked;
    EXPECT_NE(vx::test::documentOf(marked).find("unitAi = \"pursueMarked\";"), std::string::npos);
}

// Unlike an unknown name in a plain field, a bad key, a missing "=" or a value of the wrong kind
// inside a dictionary fails the whole read, each with a message of its own. A repeated key is
// accepted and the last value wins, as with vec2i(1, 2) given 3 and then 4.
TEST_F(UnitPersistenceTest, SpeedDictionaries)
{
    struct Case {
        const char* body;
        bool ok;
        const char* trace;
        Unit::CostCounters counters{}; // for the terrainCostCounters that read
        int32_t kills = 0;             // where a key follows the dictionary
    };
    const Case cases[] = {
        {"terrainSpeeds = _dictionary { \"road\" = vec2i(2, 3); \"road\" = vec2i(5, 1); }", true, ""},
        {"terrainSpeeds = _dictionary { \"lava\" = vec2i(2, 3); }", false, "error reading key"},
        {"terrainSpeeds = _dictionary { \"road\" vec2i(2, 3); }", false, "expecting = in dictionary"},
        {"terrainSpeeds = _dictionary { \"road\" = 4; }", false, "error reading dictonary value"},
        {"terrainCostCounters = _dictionary { vec2i(1, 2) = 3; vec2i(1, 2) = 4; }", true, "", {{{1, 2}, 4}}},
        // The writer's forms, empty and not, with a key after the dictionary's "}".
        {"terrainCostCounters = _dictionary\n\t{\n\t}\n\tkills = 3;", true, "", {}, 3},
        {"terrainCostCounters = _dictionary\n\t{\n\t\tvec2i(1, 2) = 3;\n\t\tvec2i(2, 5) = 1;\n\t}\n\tkills = 4;", true, "",
            {{{1, 2}, 3}, {{2, 5}, 1}}, 4},
        {"terrainCostCounters = _dictionary {}", true, ""},
        {"terrainCostCounters = _dictionary { /* none */ } kills = 2;", true, "", {}, 2},
        {"terrainCostCounters = _dictionary { 7 = 3; }", false, "error reading key"},
        {"terrainCostCounters = _dictionary { vec2i(1, 2) 3; }", false, "expecting = in dictionary"},
        {"terrainCostCounters = _dictionary { vec2i(1, 2) = \"x\"; }", false, "error reading dictonary value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        guard_.debugOutput().clear();
        Unit unit;
        // An entry that none of the bodies mention, so that a successful read can show that it
        // replaces the old speeds rather than adding to them.
        unit.terrainSpeeds = {{vx::TerrainType::Open, {1, 1}}};
        auto reader = vx::test::readerOf(std::string("A0\nobject Unit { ") + c.body + " }\n");
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(unit.restoreFromReader(*reader), c.ok);
        EXPECT_NE(guard_.debugOutput().text().find(c.trace), std::string::npos) << guard_.debugOutput().text();
        // Contents are checked only after a successful read. What a failed one leaves in the
        // dictionary is not pinned down here.
        if (c.ok && std::string(c.body).starts_with("terrainSpeeds")) {
            // Road was given {2, 3} and then {5, 1}, so {5, 1} remains, and the Open entry set
            // before the read must be gone.
            EXPECT_EQ(unit.terrainSpeeds, (Unit::TerrainSpeeds{{vx::TerrainType::Road, {5, 1}}}));
            // The cache is keyed by the speed pair. It must already hold {5, 1} when
            // restoreFromReader returns, with no separate call to rebuildTickCosts.
            EXPECT_EQ(unit.tickCostCache().count({5, 1}), 1u);
        }
        if (c.ok && std::string(c.body).starts_with("terrainCostCounters")) {
            EXPECT_EQ(unit.terrainCostCounters, c.counters);
            // Shows that the dictionary reader stops right after its closing brace. If it took too
            // much or too little of the text, the kills key that follows would be lost. Rows
            // without that key expect 0.
            EXPECT_EQ(unit.kills, c.kills);
        }
    }
}

// Covers three things in turn: which keys a defined weapon writes, a full round trip of a weapon
// without a definition, and how single keys change a weapon that already has values.
TEST_F(UnitPersistenceTest, WeaponKeys)
{
    std::shared_ptr<vx::Weapon> cannon;
    ASSERT_TRUE(PersistableFactory::instance()->restore("weapons/cannon", cannon));
    cannon->accumulation = 7;
    const std::string defined = vx::test::documentOf(*cannon);
    EXPECT_TRUE(has(defined, "accumulation"));
    EXPECT_TRUE(has(defined, "shotCostCounter"));
    EXPECT_TRUE(has(defined, "type"));
    for (const char* key : {"name", "range", "damage", "chanceToCrit", "critPercent", "shotsPerTurn", "indirect"})
        EXPECT_FALSE(has(defined, key)) << key << "\n" << defined;

    // A whole weapon reads back with its damage table and rebuilt shot costs.
    vx::Weapon plain = *cannon;
    // Starts from a new weapon and copies the values over through configure, so that it has no
    // definition name and its document must spell everything out. The final true is what comes
    // back as indirect.
    auto asPlain = std::make_unique<vx::Weapon>();
    asPlain->configure(plain.name, plain.type, plain.range, plain.shotsPerTurn, plain.damage, plain.chanceToCrit,
                       plain.critPercent, true);
    const std::string whole = vx::test::documentOf(*asPlain);
    auto back = readBack<vx::Weapon>(whole);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->damage, plain.damage);
    EXPECT_EQ(back->range, ValueRange(5, 2));
    // Three shots share 100 points: 100 / 3 is 33 with 1 left over, and the first shot takes the
    // remainder, so 34 + 33 + 33 makes 100 again.
    EXPECT_EQ(back->shotCosts(), (std::vector<int32_t>{34, 33, 33}));
    EXPECT_TRUE(back->indirect);
    EXPECT_EQ(back->critPercent, 150);

    struct Case {
        const char* body;
        bool ok;
        vx::WeaponType type;
        // ValueRange takes the high end first, so "high = 9; low = 8" is ValueRange(9, 8). The
        // repeated "air" key ends with that range, as the later entry wins.
        vx::Weapon::DamageTable damage;
        const char* trace;
    };
    // The table each weapon holds before the read. A body without a damage key must leave it as it
    // is, while a body with one replaces it. That holds even when the read fails: those rows
    // expect an empty table, not this entry.
    const vx::Weapon::DamageTable before{{UnitType::Ground, ValueRange(1, 1)}};
    const Case cases[] = {
        {"type = \"laser\";", true, vx::WeaponType::Projectile, before, ""},
        {"type = \"detonation\";", true, vx::WeaponType::Detonation, before, ""},
        {"damage = _dictionary { \"air\" = object ValueRange { high = 2; low = 1; } \"air\" = object ValueRange "
         "{ high = 9; low = 8; } }",
         true, vx::WeaponType::Projectile, {{UnitType::Air, ValueRange(9, 8)}}, ""},
        {"damage = _dictionary { \"tank\" = object ValueRange { high = 2; low = 1; } }", false,
         vx::WeaponType::Projectile, {}, "unknown unit type string tank"},
        {"damage = _dictionary { \"air\" = 5; }", false, vx::WeaponType::Projectile, {},
         "error reading dictonary value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        guard_.debugOutput().clear();
        vx::Weapon weapon;
        weapon.damage = before;
        auto reader = vx::test::readerOf(std::string("A0\nobject Weapon { ") + c.body + " }\n");
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(weapon.restoreFromReader(*reader), c.ok);
        EXPECT_EQ(weapon.type, c.type);
        EXPECT_EQ(weapon.damage, c.damage);
        EXPECT_NE(guard_.debugOutput().text().find(c.trace), std::string::npos) << guard_.debugOutput().text();
    }
}

namespace {

// Every field of a weapon and its text.
void expectSameWeapon(vx::Weapon& actual, vx::Weapon& expected)
{
    EXPECT_EQ(actual.getDefinedName(), expected.getDefinedName());
    EXPECT_EQ(actual.isDefined(), expected.isDefined());
    EXPECT_EQ(actual.isRestored(), expected.isRestored());
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.type, expected.type);
    EXPECT_EQ(actual.range, expected.range);
    EXPECT_EQ(actual.damage, expected.damage);
    EXPECT_EQ(actual.chanceToCrit, expected.chanceToCrit);
    EXPECT_EQ(actual.critPercent, expected.critPercent);
    EXPECT_EQ(actual.shotsPerTurn, expected.shotsPerTurn);
    EXPECT_EQ(actual.accumulation, expected.accumulation);
    EXPECT_EQ(actual.shotCostCounter, expected.shotCostCounter);
    EXPECT_EQ(actual.indirect, expected.indirect);
    EXPECT_EQ(actual.shotCosts(), expected.shotCosts());
    EXPECT_EQ(actual.nextShotCost(), expected.nextShotCost());
    // The text is compared as well, so a value that the writer stores but that has no check above
    // still has to agree.
    EXPECT_EQ(vx::test::documentOf(actual), vx::test::documentOf(expected));
}

} // namespace

// A unit's document fills the weapon its definition gave it when it names that weapon's
// definition, and that weapon is then what the document's weapon read on its own would be; any
// other document weapon, or a second restore of the unit, gets a copy of its own definition.
TEST_F(UnitPersistenceTest, TheDocumentWeaponIsTheDefinitionWeaponWithItsKeys)
{
    // A second table serves another weapon.
    auto mortars = std::make_shared<vx::DefinedUnitFactory>();
    // The unit section has a header but no rows, so this table adds a weapon and no units. In the
    // mortar row the range is 3-7, ground damage is 30-40, infantry damage is 20-30, and air and
    // building hold a dash.
    ASSERT_TRUE(mortars->loadTables(std::make_shared<vx::StringInput>(
        "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
        "\n"
        "weapon type range shots indirect ground air infantry building crit critpercent\n"
        "mortar detonation 3-7 1/2 true 30-40 - 20-30 - 5 200\n")));
    // Adds to the tables from SetUp instead of replacing them: the cases below need both
    // weapons/cannon and weapons/mortar.
    PersistableFactory::instance()->addDefinedFactory(mortars);

    // The brace is left open on purpose. Each use appends its weapon keys, if it has some, and
    // then the closing brace.
    const std::string unitStart = "A0\ndefined units/tank\n{\n\tid = 3;\n";
    struct Case {
        const char* name;
        std::string weaponKeys;     // the unit's weapon keys
        std::string expectedWeapon; // the weapon read on its own, or empty: the definition's copy
    };
    // Mixes firing state with values the definition also sets, so that both kinds pass through
    // each way of reading. The loop fixes no value for them; it only requires that both ways
    // agree.
    const std::string cannonKeys = "defined weapons/cannon\n{\n\taccumulation = 21;\n\tshotCostCounter = 2;\n"
                                   "\ttype = \"detonation\";\n\tindirect = true;\n}\n";
    const std::string mortarKeys = "defined weapons/mortar\n{\n\taccumulation = 4;\n}\n";
    const Case cases[] = {
        {"own definition", "\tweapon = " + cannonKeys, "A0\n" + cannonKeys},
        {"own definition without keys", "\tweapon = defined weapons/cannon;\n", "A0\ndefined weapons/cannon;\n"},
        {"another definition", "\tweapon = " + mortarKeys, "A0\n" + mortarKeys},
        {"no weapon key", "", ""},
        // The second weapon is read as a copy of its own, not into the first.
        {"twice", "\tweapon = " + cannonKeys + "\tweapon = defined weapons/cannon\n{\n\tshotCostCounter = 1;\n}\n",
         "A0\ndefined weapons/cannon\n{\n\tshotCostCounter = 1;\n}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Unit> unit = readBack<Unit>(unitStart + c.weaponKeys + "}\n");
        ASSERT_NE(unit, nullptr);
        ASSERT_NE(unit->weapon, nullptr);
        // The unit's own weapon, shared with no table.
        EXPECT_EQ(unit->weapon.use_count(), 1);
        std::shared_ptr<vx::Weapon> expected;
        if (c.expectedWeapon.empty()) {
            // Without the key the unit keeps its copy of the definition's weapon.
            ASSERT_TRUE(PersistableFactory::instance()->restore("weapons/cannon", expected));
        } else {
            // The same weapon text read as a document of its own gives the expected weapon, so the
            // check holds whatever values the sample tables contain.
            expected = readBack<vx::Weapon>(c.expectedWeapon);
        }
        ASSERT_NE(expected, nullptr);
        expectSameWeapon(*unit->weapon, *expected);
    }

    // A unit restored again starts from its weapon as it is: a weapon it fired with is not filled
    // by the next document, which gets a fresh copy of the definition.
    std::shared_ptr<Unit> unit = readBack<Unit>(unitStart + "}\n");
    ASSERT_NE(unit, nullptr);
    // Leaves marks on the weapon, so that it can be told apart from a fresh copy of the
    // definition.
    unit->weapon->accumulation = 9;
    unit->weapon->advanceShot();
    const vx::Weapon* fired = unit->weapon.get();
    // Names the class, not units/tank, and is read straight into the existing unit, so its weapon
    // key meets a weapon that is already in use. "laser" is not a weapon type, so the type stays
    // as the definition gave it.
    auto reader = vx::test::readerOf("A0\nobject Unit\n{\n\tweapon = defined weapons/cannon\n{\n\ttype = \"laser\";\n}\n}\n");
    ASSERT_NE(reader, nullptr);
    ASSERT_TRUE(unit->restoreFromReader(*reader));
    EXPECT_NE(unit->weapon.get(), fired);
    std::shared_ptr<vx::Weapon> fresh = readBack<vx::Weapon>("A0\ndefined weapons/cannon\n{\n\ttype = \"laser\";\n}\n");
    ASSERT_NE(fresh, nullptr);
    // The document has no accumulation key, so a 9 here would mean that the used weapon had been
    // filled instead of a fresh copy.
    EXPECT_EQ(unit->weapon->accumulation, 0);
    expectSameWeapon(*unit->weapon, *fresh);
}

TEST_F(UnitPersistenceTest, EveryBuffKindRoundTripsInAContainer)
{
    vx::BuffContainer container;
    // Fills the fields every buff has, adds the buff and returns the same pointer with its
    // concrete type. The container shares that object, so fields set on the result afterwards are
    // still written with the container. Names come from the class, as in "ArmorBuffName", which
    // tells the entries apart.
    auto add = [&](auto buff) {
        buff->name = std::string(buff->getClassName()) + "Name";
        buff->image = "img";
        buff->transitory = true;
        buff->timeToLive = 2;
        container.add(buff);
        return buff;
    };
    add(std::make_shared<vx::ArmorBuff>())->percentage = 0.25f;
    add(std::make_shared<vx::DisableBuff>())->disableShoot = true;
    auto fire = add(std::make_shared<vx::FirepowerBuff>());
    fire->percentage = -0.5f;
    fire->buildings = true;
    add(std::make_shared<vx::HitpointBuff>())->hitpoints = -4;
    add(std::make_shared<vx::ImmobilizeBuff>());
    add(std::make_shared<vx::LegendBuff>(0.75f, 0.5f));
    add(std::make_shared<vx::MarkBuff>());
    add(std::make_shared<vx::NullBuff>());
    add(std::make_shared<vx::PacifyBuff>());
    add(std::make_shared<vx::RangeBuff>())->high = 2;
    add(std::make_shared<vx::SpeedBuff>())->percentage = {1, 2};
    add(std::make_shared<vx::VeteranBuff>());
    auto cloak = add(std::make_shared<vx::VisibilityBuff>());
    cloak->hidden = true;
    cloak->range = 2;
    cloak->removeOnDamage = true;
    auto eyes = add(std::make_shared<vx::VisionBuff>());
    eyes->modifier = 3;
    eyes->canSeeHidden = true;
    // Set to true so that the check in the loop means something: if the flag were stored, it would
    // come back true.
    eyes->pending = true;

    const std::string document = vx::test::documentOf(container);
    auto back = readBack<vx::BuffContainer>(document);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->buffs.size(), container.buffs.size());
    // Buffs are matched by position, so the document must keep their order. The sizes are asserted
    // equal first, which keeps the index valid in both lists.
    for (size_t i = 0; i < container.buffs.size(); ++i) {
        const vx::UnitBuff& a = *container.buffs[i];
        const vx::UnitBuff& b = *back->buffs[i];
        SCOPED_TRACE(a.getClassName());
        EXPECT_STREQ(b.getClassName(), a.getClassName());
        EXPECT_EQ(b.kind(), a.kind());
        EXPECT_EQ(b.isDebuff(), a.isDebuff());
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.image, "img");
        EXPECT_TRUE(b.transitory);
        EXPECT_EQ(b.timeToLive, 2);
        EXPECT_FALSE(b.pending); // not stored
    }
    EXPECT_EQ(back->armorModifier(), container.armorModifier());
    EXPECT_EQ(back->visionModifier(), 3);
    // The loop looks only at what all buffs have in common. Fields of a single kind, such as the
    // buildings flag of the FirepowerBuff, are compared here through the text, as far as they are
    // written.
    EXPECT_EQ(vx::test::documentOf(*back), document);

    // Reading the key replaces what was held; nothing is written for an empty container.
    const std::string empty = vx::test::documentOf(*std::make_unique<vx::BuffContainer>());
    EXPECT_EQ(empty.find("buffs"), std::string::npos) << empty;
}

TEST_F(UnitPersistenceTest, OutcomeAndTriggers)
{
    vx::GameOutcome outcome;
    outcome.endCause = vx::GameOutcome::EndCause::TurnLimit;
    outcome.winCause = vx::GameOutcome::WinCause::CoinToss;
    outcome.winningTeam = 2;
    const std::string document = vx::test::documentOf(outcome);
    // Fixes the order of the keys. If winningTeam were missing, find would return npos, the
    // largest possible value, and the comparison would fail.
    EXPECT_LT(document.find("winningTeam"), document.find("endCause"));
    EXPECT_NE(document.find("endCause = \"turnLimit\";"), std::string::npos) << document;
    EXPECT_NE(document.find("winCause = \"coinToss\";"), std::string::npos) << document;
    auto back = readBack<vx::GameOutcome>(document);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->endCause, vx::GameOutcome::EndCause::TurnLimit);
    EXPECT_EQ(back->winCause, vx::GameOutcome::WinCause::CoinToss);
    EXPECT_EQ(back->winningTeam, 2);
    // 9 matches none of the causes, and such a value must still get a name.
    EXPECT_EQ(vx::GameOutcome::endCauseName(vx::GameOutcome::EndCause{9}), "unknown");

    vx::GameTriggers triggers;
    auto trigger = std::make_shared<vx::GameTrigger>();
    trigger->resource = "intro";
    trigger->oneShot = false;
    triggers.triggers.push_back(trigger);
    vx::GameTriggers copy = triggers;
    // Copying the triggers copies pointers, not the trigger objects, so a change made to a trigger
    // through one copy is seen through the other.
    EXPECT_EQ(copy.triggers[0], trigger);
    std::string resource;
    bool oneShot = true;
    // A plain GameTrigger reacts to none of the three events, even with a resource set.
    EXPECT_FALSE(trigger->onKill(resource, oneShot, 1));
    EXPECT_FALSE(trigger->onMove(resource, oneShot, 1, HexCoord(0, 0)));
    EXPECT_FALSE(trigger->onCapture(resource, oneShot, 1, 2));
    auto read = readBack<vx::GameTriggers>(vx::test::documentOf(triggers));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->triggers.size(), 1u);
    EXPECT_EQ(read->triggers[0]->resource, "intro");
    EXPECT_FALSE(read->triggers[0]->oneShot);
}
