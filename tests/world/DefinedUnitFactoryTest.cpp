/*
 * Checks how a text table of units, weapons and descriptions is read into rows, and how units and
 * weapons are then filled from those rows. Small tables are assembled in memory by table() and
 * read by load(); two tests read the bundled data/units.txt instead and need VX_SOURCE_DIR to be
 * set. A guard is created ahead of each factory, so the trace written while loading or filling can
 * be compared afterwards. The later tests hold createFilled, which returns a new object, against
 * restoring into an existing one. They share one prototype registry, so a test that registers a
 * prototype must put a plain one back.
 */
#include "world/DefinedUnitFactory.h"
#include "world/Unit.h"

#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "support/Persistence.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

using vx::DefinedUnitFactory;
using vx::TerrainType;
using vx::UnitType;
using vx::ValueRange;
using vx::Vector2i;

namespace {

// Seventeen columns, in the order of the cells in a unit row. The six from open to water each hold
// the speed on one terrain.
const char* const unitHeader =
    "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n";
// Eleven columns. One bad-table case relies on this count differing from the seventeen of a unit
// row.
const char* const weaponHeader = "weapon type range shots indirect ground air infantry building crit critpercent\n";

bool load(DefinedUnitFactory& factory, const std::string& text)
{
    return factory.loadTables(std::make_shared<vx::StringInput>(text));
}

// Puts a title and a blank line ahead of the unit header and a blank line between tables, which is
// what ends a table. Rows passed in must bring their own line ends. Tests that need a header left
// out or misplaced join the text by hand.
std::string table(const std::string& units, const std::string& weapons, const std::string& descriptions = "")
{
    return std::string("Title line\n\n") + unitHeader + units + "\n" + weaponHeader + weapons +
           (descriptions.empty() ? "" : "\nunit attribute text\n" + descriptions);
}

// The speed cells cover all three forms: a whole number such as 3 is read as the pair (3, 1), 2/3
// as (2, 3), and a dash gives the terrain no entry at all.
const std::string tankLine = "tank Unit ground 100 150 cannon 3 1 3 1 2/3 4 - - tank false normal\n";
// Ranges are written low end first, while the ValueRange they are compared with is built high end
// first: 2-5 against ValueRange(5, 2).
const std::string cannonLine = "cannon projectile 2-5 1/2 false 10-20 - 8-12 15-25 10 150\n";

} // namespace

TEST(DefinedUnitFactoryTest, ReadsUnitWeaponAndDescriptionRows)
{
    vx::test::PlatformGuard guard;
    DefinedUnitFactory factory;
    // The description has two spaces ahead of Big and a tab inside. The gap before the text is
    // dropped, but the tab within it has to survive.
    ASSERT_TRUE(load(factory, table(tankLine, cannonLine, "tank name Heavy Tank\ntank desc  Big\ttank\n")));

    ASSERT_EQ(factory.units().count("tank"), 1u);
    const vx::UnitRow& row = factory.units().at("tank");
    EXPECT_EQ(row.className, "Unit");
    EXPECT_EQ(row.unitType, UnitType::Ground);
    EXPECT_EQ(row.hitpoints, 100);
    EXPECT_EQ(row.cost, 150);
    EXPECT_EQ(row.weaponName, "cannon");
    EXPECT_EQ(row.vision, 3);
    EXPECT_EQ(row.climb, 1);
    // Barrier and water are dashes in the row. Comparing the whole map also proves that they got
    // no entry, which single lookups would not show.
    const std::map<TerrainType, Vector2i> speeds{
        {TerrainType::Open, {3, 1}}, {TerrainType::Crater, {1, 1}}, {TerrainType::Road, {2, 3}},
        {TerrainType::Highway, {4, 1}}};
    EXPECT_EQ(row.terrainSpeeds, speeds);
    // The cell holds just "tank"; the reader puts the "unitdisplays/" prefix in front.
    EXPECT_EQ(row.displayDef, "unitdisplays/tank");
    EXPECT_FALSE(row.hero);
    EXPECT_EQ(row.targetClass, vx::TargetClass::Normal);
    EXPECT_EQ(row.fullName, "Heavy Tank");
    EXPECT_EQ(row.description, "Big\ttank");

    ASSERT_EQ(factory.weapons().count("cannon"), 1u);
    const vx::Weapon& cannon = *factory.weapons().at("cannon");
    EXPECT_EQ(cannon.name, "cannon");
    EXPECT_EQ(cannon.type, vx::WeaponType::Projectile);
    EXPECT_EQ(cannon.range, ValueRange(5, 2));
    EXPECT_EQ(cannon.shotsPerTurn, Vector2i(1, 2));
    // No cell holds this value: it is derived from the shots cell, where 1/2 gives a single shot
    // cost of 200.
    EXPECT_EQ(cannon.shotCosts(), (std::vector<int32_t>{200}));
    EXPECT_FALSE(cannon.indirect);
    // The air cell is a dash, so the table must lack that unit type rather than hold a zero range.
    const vx::Weapon::DamageTable damage{{UnitType::Ground, ValueRange(20, 10)},
                                         {UnitType::Infantry, ValueRange(12, 8)},
                                         {UnitType::Building, ValueRange(25, 15)}};
    EXPECT_EQ(cannon.damage, damage);
    EXPECT_EQ(cannon.chanceToCrit, 10);
    EXPECT_EQ(cannon.critPercent, 150);
    EXPECT_EQ(guard.debugOutput().text(), "");
}

TEST(DefinedUnitFactoryTest, LineEndsLoseOnlyTheirOwnCharacters)
{
    // CR LF, LF only, and a last line without an end: "normal" must stay "normal".
    const std::string lf = table(tankLine, cannonLine);
    std::string crlf;
    for (char c : lf) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    // The last cell ends with the text itself. A reader that cut one character off each line would
    // get "norma" here, and one that kept the CR in the other text would get "normal" with a stray
    // character, neither of which is a known target class.
    const std::string unterminated = std::string(unitHeader) + "tank Unit ground 100 150 cannon 3 1 3 1 2/3 4 - - tank false normal";
    for (const std::string& text : {lf, crlf}) {
        vx::test::PlatformGuard guard;
        DefinedUnitFactory factory;
        EXPECT_TRUE(load(factory, text));
        ASSERT_EQ(factory.units().count("tank"), 1u);
        EXPECT_EQ(factory.units().at("tank").targetClass, vx::TargetClass::Normal);
        EXPECT_EQ(factory.weapons().at("cannon")->critPercent, 150);
    }
    vx::test::PlatformGuard guard;
    DefinedUnitFactory factory;
    // The answer is false, yet the unit row read before the failure stays in the factory and can
    // still be examined.
    EXPECT_FALSE(load(factory, unterminated)); // no weapon table
    ASSERT_EQ(factory.units().count("tank"), 1u);
    EXPECT_EQ(factory.units().at("tank").targetClass, vx::TargetClass::Normal);
}

// A bad line makes the load answer false and ends the reading, but the rows accepted before it
// remain. A bad weapon row therefore leaves the units in place, and a good weapon ahead of a bad
// one is kept as well.
TEST(DefinedUnitFactoryTest, BadTablesStopAtTheirLine)
{
    // The two lists name what must be left in the factory after the load. The trace is a fragment
    // to look for in the debug output; an empty one demands that nothing was written.
    struct Case {
        const char* what;
        std::string text;
        bool ok;
        std::vector<std::string> units;
        std::vector<std::string> weapons;
        const char* trace;
    };
    // A good row placed behind a bad one. If it turned up among the units, the reader would have
    // skipped the bad line instead of stopping there.
    const std::string inf = "inf Unit infantry 40 50 cannon 3 2 2 2 2 2 1 - inf false normal\n";
    const Case cases[] = {
        {"weapon header right after the units", std::string(unitHeader) + tankLine + weaponHeader + cannonLine, false,
         {"tank"}, {}, "unit table line 3 has 11 cells"},
        {"bad unit type", table(tankLine + "x Unit tank 1 1 cannon 1 1 1 1 1 1 1 1 x false normal\n" + inf, cannonLine),
         false, {"tank"}, {}, "bad unitType in unit table"},
        {"bad target class", table("x Unit ground 1 1 cannon 1 1 1 1 1 1 1 1 x false air\n", cannonLine), false, {},
         {}, "bad target class air"},
        {"number that is not one", table("x Unit ground 1O 1 cannon 1 1 1 1 1 1 1 1 x false normal\n", cannonLine),
         false, {}, {}, "bad number 1O"},
        {"bad speed", table("x Unit ground 1 1 cannon 1 1 1/ 1 1 1 1 1 x false normal\n", cannonLine), false, {}, {},
         "bad speed 1/"},
        {"no weapon table", std::string(unitHeader) + tankLine, false, {"tank"}, {}, "weapon table not found"},
        // Looking for the unit header passes the weapon header too.
        {"no unit table", std::string(weaponHeader) + cannonLine, false, {}, {}, "weapon table not found"},
        {"damage without a dash", table(tankLine, "gun machinegun 1-1 1 false 12 - - - 0 100\n"), false, {"tank"},
         {}, "bad weapon gun"},
        {"range starting with a dash", table(tankLine, "gun machinegun -1-1 1 false 1-2 - - - 0 100\n"), false,
         {"tank"}, {}, "bad weapon gun"},
        {"range ending with a dash", table(tankLine, "gun machinegun 1- 1 false 1-2 - - - 0 100\n"), false, {"tank"},
         {}, "bad weapon gun"},
        {"unknown weapon type", table(tankLine, "gun laser 1-1 1 false 1-2 - - - 0 100\n"), false, {"tank"}, {},
         "bad weapon gun"},
        {"crit not a number", table(tankLine, cannonLine + "gun machinegun 1-1 1 false 1-2 - - - x 100\n"), false,
         {"tank"}, {"cannon"}, "bad weapon gun"},
        {"damage without shots", table(tankLine, "gun machinegun 1-1 - false 1-2 - - - 0 100\n"), false, {"tank"},
         {}, "weapon gun deals damage but has no shots"},
        {"no damage and no shots", table(tankLine, "none projectile 0-0 - false - - - - 0 100\n"), true, {"tank"},
         {"none"}, ""},
        {"weapon row of ten cells", table(tankLine, "gun machinegun 1-1 1 false 1-2 - - - 0\n"), false, {"tank"}, {},
         "weapon table line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new guard and a new factory, because both the trace and the rows of a
        // failed load would otherwise carry over into the next case.
        vx::test::PlatformGuard guard;
        DefinedUnitFactory factory;
        EXPECT_EQ(load(factory, c.text), c.ok);
        std::vector<std::string> units;
        for (const auto& [name, row] : factory.units())
            units.push_back(name);
        std::vector<std::string> weapons;
        for (const auto& [name, weapon] : factory.weapons())
            weapons.push_back(name);
        EXPECT_EQ(units, c.units);
        EXPECT_EQ(weapons, c.weapons);
        EXPECT_NE(guard.debugOutput().text().find(c.trace), std::string::npos) << guard.debugOutput().text();
        // Searching for an empty fragment succeeds in any text, so the check above says nothing
        // for a case that expects silence. This one compares the whole output.
        if (*c.trace == '\0') {
            EXPECT_EQ(guard.debugOutput().text(), "");
        }
    }
}

// Description rows are applied in order, so the second name replaces "First". An attribute the
// reader does not know, such as colour, does not fail the load. The row "tank name" has too few
// cells and ends the table: the notes behind it are not taken, while the load still succeeds.
TEST(DefinedUnitFactoryTest, DescriptionTableRules)
{
    vx::test::PlatformGuard guard;
    DefinedUnitFactory factory;
    const std::string descriptions = "tank name First\n"
                                     "tank name Heavy Tank\n"
                                     "tank colour green\n"
                                     "tank blocking false\n"
                                     "tank stationary maybe\n"
                                     "ghost notes Only a note\n"
                                     "tank name\n"
                                     "tank notes never read\n";
    // The tank row is given twice on purpose: a repeated unit name does not make the load fail.
    ASSERT_TRUE(load(factory, table(tankLine + tankLine, cannonLine, descriptions)));
    const vx::UnitRow& tank = factory.units().at("tank");
    EXPECT_EQ(tank.fullName, "Heavy Tank");
    EXPECT_EQ(tank.notes, "");
    // The value is optional so that a table saying false can be told from one saying nothing. The
    // unreadable "maybe" counts as nothing said: it leaves a trace and no value.
    EXPECT_EQ(tank.blocking, std::optional<bool>(false));
    EXPECT_FALSE(tank.stationary.has_value());
    EXPECT_NE(guard.debugOutput().text().find("bad value maybe of stationary for unit tank"), std::string::npos);

    // A description of a unit the unit table lacks makes a row that cannot be created.
    ASSERT_EQ(factory.units().count("ghost"), 1u);
    EXPECT_EQ(factory.units().at("ghost").notes, "Only a note");
    // Filled beforehand to show that a refused name leaves the caller's string as it was.
    std::string className = "unchanged";
    EXPECT_FALSE(factory.canCreate("units/ghost", className));
    EXPECT_EQ(className, "unchanged");
}

TEST(DefinedUnitFactoryTest, DefinitionNames)
{
    vx::test::PlatformGuard guard;
    DefinedUnitFactory factory;
    ASSERT_TRUE(load(factory, table(tankLine + "pod TransportUnit ground 1 1 cannon 1 1 1 1 1 1 1 1 pod false normal\n",
                                    cannonLine)));
    struct Case {
        const char* name;
        bool ok;
        const char* className;
    };
    // The first part of a name picks the table and must match exactly, including its case, so
    // "units/cannon" fails although cannon is a weapon. The second part is the row name. Anything
    // behind a further slash is ignored: "units/tank/extra" answers like "units/tank".
    const Case cases[] = {
        {"units/tank", true, "Unit"},          {"units/pod", true, "TransportUnit"},
        {"weapons/cannon", true, "Weapon"},    {"units/tank/extra", true, "Unit"},
        {"units/cannon", false, ""},           {"weapons/tank", false, ""},
        {"units", false, ""},                  {"tank", false, ""},
        {"ui/units/tank", false, ""},          {"Units/tank", false, ""},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that it starts empty each time; a class name left from the
        // previous case would spoil the comparison for a refused one.
        std::string className;
        EXPECT_EQ(factory.canCreate(c.name, className), c.ok) << c.name;
        EXPECT_EQ(className, c.className) << c.name;
    }
}

// Restoring a unit gives it a weapon object of its own with the values of the weapon row. Sharing
// one would let the charge built up by one unit appear in another.
TEST(DefinedUnitFactoryTest, EveryUnitGetsItsOwnWeapon)
{
    vx::test::PlatformGuard guard;
    DefinedUnitFactory factory;
    ASSERT_TRUE(load(factory, table(tankLine + "lost Unit ground 1 1 laser 1 1 1 1 1 1 1 1 lost false normal\n",
                                    cannonLine)));
    vx::Unit a;
    vx::Unit b;
    // The table has no id column. An id set before the restore must still be there afterwards.
    a.id = 3;
    ASSERT_TRUE(factory.restoreUnit("units/tank", a));
    ASSERT_TRUE(factory.restoreUnit("units/tank", b));
    EXPECT_EQ(a.name, "tank");
    EXPECT_EQ(a.id, 3);
    EXPECT_EQ(a.hitpoints, 100);
    ASSERT_NE(a.weapon, nullptr);
    EXPECT_NE(a.weapon, b.weapon);
    EXPECT_NE(a.weapon, factory.weapons().at("cannon"));
    // Changing one weapon and reading the other two shows that the objects are separate in content
    // too, not only in address.
    a.weapon->accumulation = 50;
    EXPECT_EQ(b.weapon->accumulation, 0);
    EXPECT_EQ(factory.weapons().at("cannon")->accumulation, 0);
    EXPECT_EQ(a.weapon->damage, factory.weapons().at("cannon")->damage);

    // The row of this unit names the weapon laser, which no weapon row defines. Loading accepts
    // that; the gap shows only when the unit is restored, which then fails with a trace.
    vx::Unit lost;
    EXPECT_FALSE(factory.restoreUnit("units/lost", lost));
    EXPECT_NE(guard.debugOutput().text().find("failed to create weapon laser for unit units/lost"), std::string::npos);
    // An unknown row fails, and so does a weapon's name given to the unit call. The weapon call
    // below refuses a unit's name in the same way.
    EXPECT_FALSE(factory.restoreUnit("units/none", lost));
    EXPECT_FALSE(factory.restoreUnit("weapons/cannon", lost));

    vx::Weapon weapon;
    ASSERT_TRUE(factory.restoreWeapon("weapons/cannon", weapon));
    EXPECT_EQ(weapon.name, "cannon");
    EXPECT_EQ(weapon.shotCosts(), (std::vector<int32_t>{200}));
    EXPECT_FALSE(factory.restoreWeapon("weapons/laser", weapon));
    EXPECT_FALSE(factory.restoreWeapon("units/tank", weapon));
}

TEST(DefinedUnitFactoryTest, TheBundledRosterLoadsAndPlays)
{
    vx::test::PlatformGuard guard;
    const char* sourceDir = std::getenv("VX_SOURCE_DIR");
    // Has to stop the test here, because building a std::string from a null pointer is undefined
    // behaviour.
    ASSERT_NE(sourceDir, nullptr);
    DefinedUnitFactory factory;
    ASSERT_TRUE(factory.loadTables(std::make_shared<vx::FileInput>(std::string(sourceDir) + "/data/units.txt")));
    EXPECT_EQ(guard.debugOutput().text(), "");

    // Every name the rules use: random mission picks, award kinds, set-up buildings.
    const char* const names[] = {"heavytank",    "fighter",       "recon",         "lighttank",  "aahalftrack",
                                 "heli",         "tankhero",      "techheavytank", "reconhero",  "marksmanartillery",
                                 "heavytankhero", "fighterhero",  "helihero",      "artilleryhero", "aahero",
                                 "infantry",     "artillery",     "transport",     "armoredtransport",
                                 "resource",     "controlpoint",  "hq",            "cpuhq",      "goldmine",
                                 "mine"};
    for (const char* name : names)
        EXPECT_EQ(factory.units().count(name), 1u) << name;

    for (const auto& [name, row] : factory.units()) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(row.className.empty());
        EXPECT_FALSE(row.fullName.empty());
        std::string className;
        EXPECT_TRUE(factory.canCreate("units/" + name, className));
        vx::Unit unit;
        ASSERT_TRUE(factory.restoreUnit("units/" + name, unit));
        EXPECT_GT(unit.hitpoints, 0);
        // A unit that cannot move is placed by its own rule, whatever the terrain.
        if (unit.terrainSpeeds.empty()) {
            EXPECT_TRUE(unit.stationary);
        }
        // Ties the hero cell to the naming in both directions: tankhero must have it set, and a
        // plain lighttank must not. A new row has to follow this too.
        EXPECT_EQ(row.hero, name.find("hero") != std::string::npos);
    }
    for (const auto& [name, weapon] : factory.weapons()) {
        SCOPED_TRACE(name);
        // A weapon without damage may lack shot costs; one that deals damage needs at least one.
        // It is the same rule the loader applies to a weapon row.
        EXPECT_TRUE(weapon->damage.empty() || !weapon->shotCosts().empty());
    }

    // Infantry must be able to stand on what it captures; the bases block and stay.
    for (const char* capturable : {"resource", "controlpoint", "goldmine"}) {
        vx::Unit unit;
        ASSERT_TRUE(factory.restoreUnit(std::string("units/") + capturable, unit));
        EXPECT_FALSE(unit.blocking) << capturable;
        EXPECT_TRUE(unit.isIndestructible()) << capturable;
    }
    for (const char* base : {"hq", "cpuhq"}) {
        vx::Unit unit;
        ASSERT_TRUE(factory.restoreUnit(std::string("units/") + base, unit));
        EXPECT_TRUE(unit.blocking);
        EXPECT_TRUE(unit.stationary);
        EXPECT_FALSE(unit.isIndestructible());
    }
    vx::Unit infantry;
    ASSERT_TRUE(factory.restoreUnit("units/infantry", infantry));
    EXPECT_EQ(infantry.unitType, UnitType::Infantry);
    EXPECT_TRUE(infantry.blocking);
    EXPECT_FALSE(infantry.stationary);
    vx::Unit mine;
    ASSERT_TRUE(factory.restoreUnit("units/mine", mine));
    EXPECT_TRUE(mine.hidden);
    EXPECT_FALSE(mine.blocking);

    // Places take more than one end of turn to capture; a gold mine pays.
    for (const char* place : {"resource", "controlpoint", "goldmine", "hq", "cpuhq"})
        EXPECT_GE(factory.units().at(place).requiredForCapture.value_or(0), 2) << place;
    EXPECT_GT(factory.units().at("goldmine").goldPerTurn.value_or(0), 0);
}

namespace {

// The unit's whole document, definition keys too: written as if it had been made by class name.
std::string everyKeyOf(const vx::Unit& unit)
{
    std::shared_ptr<vx::Unit> copy = vx::cloneUnit(unit);
    // Both sides are cast to the base, so only the Persistable part is overwritten with that of a
    // plain unit. The fields of the unit itself keep their values and are then all written out.
    static_cast<vx::Persistable&>(*copy) = static_cast<const vx::Persistable&>(vx::Unit());
    return vx::test::documentOf(*copy);
}

// A weapon made from a definition, against the weapon made the other way: its own object, the same
// definition, shot costs and text.
void expectSameDefinedWeapon(vx::Weapon& actual, vx::Weapon& expected)
{
    EXPECT_NE(&actual, &expected);
    EXPECT_EQ(actual.getDefinedName(), expected.getDefinedName());
    EXPECT_EQ(actual.isDefined(), expected.isDefined());
    EXPECT_EQ(actual.shotCosts(), expected.shotCosts());
    EXPECT_EQ(actual.nextShotCost(), expected.nextShotCost());
    EXPECT_EQ(vx::test::documentOf(actual), vx::test::documentOf(expected));
}

// Every field of a unit made from a definition, its weapon and its tick costs, against the unit
// made the other way.
void expectSameDefinedUnit(vx::Unit& actual, vx::Unit& expected)
{
    EXPECT_EQ(typeid(actual), typeid(expected));
    EXPECT_EQ(actual.getDefinedName(), expected.getDefinedName());
    EXPECT_EQ(actual.isDefined(), expected.isDefined());
    EXPECT_EQ(actual.isRestored(), expected.isRestored());
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.fullName, expected.fullName);
    EXPECT_EQ(actual.description, expected.description);
    EXPECT_EQ(actual.notes, expected.notes);
    EXPECT_EQ(actual.displayDef, expected.displayDef);
    EXPECT_EQ(actual.terrainSpeeds, expected.terrainSpeeds);
    EXPECT_EQ(actual.blind, expected.blind);
    EXPECT_EQ(actual.busyCount, expected.busyCount);
    EXPECT_EQ(actual.pursuitStepComputed, expected.pursuitStepComputed);
    EXPECT_EQ(actual.tickCostCache(), expected.tickCostCache());
    // Runs over the numeric values from 0 up to and including Impassable. A terrain placed after
    // that one in the enumeration would not be compared.
    for (int32_t kind = 0; kind <= static_cast<int32_t>(TerrainType::Impassable); ++kind) {
        const auto terrain = static_cast<TerrainType>(kind);
        // Both start at the same value. If tickCost refuses and writes nothing on both sides they
        // still agree, while a write on only one side shows up.
        int32_t actualCost = -1, expectedCost = -1;
        EXPECT_EQ(actual.tickCost(terrain, actualCost), expected.tickCost(terrain, expectedCost)) << kind;
        EXPECT_EQ(actualCost, expectedCost) << kind;
    }
    EXPECT_EQ(typeid(*actual.getDisplay()), typeid(*expected.getDisplay()));
    EXPECT_EQ(vx::test::documentOf(actual), vx::test::documentOf(expected));
    // The document above can agree while a value that comes from the definition differs, since
    // such keys are left out for a defined unit. This second comparison includes them.
    EXPECT_EQ(everyKeyOf(actual), everyKeyOf(expected));
    ASSERT_NE(actual.weapon, nullptr);
    ASSERT_NE(expected.weapon, nullptr);
    // A count of one proves that neither the definition nor another unit holds on to this weapon.
    EXPECT_EQ(actual.weapon.use_count(), 1);
    expectSameDefinedWeapon(*actual.weapon, *expected.weapon);
    // The weapon is offered to the document's keys exactly when it was before.
    actual.preRestore();
    expected.preRestore();
    // Each side is reduced to whether the offered weapon is its own. The two weapons are different
    // objects, so their pointers could not be compared directly.
    EXPECT_EQ(actual.takeOfferedWeapon() == actual.weapon.get(), expected.takeOfferedWeapon() == expected.weapon.get());
}

} // namespace

// A unit made as a copy of the definition's filled unit is the unit a clone of the class's
// prototype filled from the table is, for every unit of the roster, for a plain restore and for
// one whose document follows; a weapon definition is the table's weapon.
TEST(DefinedUnitFactoryTest, FilledDefinitionsAreTheRestoredPrototypes)
{
    vx::test::PlatformGuard guard;
    const char* sourceDir = std::getenv("VX_SOURCE_DIR");
    ASSERT_NE(sourceDir, nullptr);
    DefinedUnitFactory factory;
    ASSERT_TRUE(factory.loadTables(std::make_shared<vx::FileInput>(std::string(sourceDir) + "/data/units.txt")));
    vx::PersistableFactory& registry = *vx::PersistableFactory::instance();

    std::vector<std::string> names;
    for (const auto& [name, row] : factory.units())
        names.push_back("units/" + name);
    for (const auto& [name, weapon] : factory.weapons())
        names.push_back("weapons/" + name);
    for (const std::string& name : names) {
        // The two ways of restoring are compared separately, since a unit with a document to
        // follow may be left in another state than a finished one.
        for (const bool forOverrides : {false, true}) {
            SCOPED_TRACE(name + (forOverrides ? " for overrides" : ""));
            std::string className;
            ASSERT_TRUE(factory.canCreate(name, className));
            std::shared_ptr<vx::Persistable> expected;
            // The long way round: canCreate gives the class name, the registry makes an object of
            // that class, and the factory fills it from the table. createFilled has to reach the
            // same result in one call.
            ASSERT_TRUE(registry.createObject(className, expected, vx::PersistableFactory::isA<vx::Persistable>));
            ASSERT_TRUE(forOverrides ? factory.restoreForOverrides(name, *expected) : factory.restore(name, *expected));
            std::shared_ptr<vx::Persistable> filled = factory.createFilled(name, forOverrides);
            ASSERT_NE(filled, nullptr);
            ASSERT_EQ(typeid(*filled), typeid(*expected));
            if (auto* unit = dynamic_cast<vx::Unit*>(filled.get())) {
                expectSameDefinedUnit(*unit, dynamic_cast<vx::Unit&>(*expected));
                continue;
            }
            // What is not a unit must be a weapon. The cast to a reference throws for anything
            // else, so a wrong type cannot pass unnoticed.
            auto& weapon = dynamic_cast<vx::Weapon&>(*filled);
            // The weapon kept in the table must not be handed out, or changes made in play would
            // alter the definition.
            EXPECT_NE(&weapon, factory.weapons().at(weapon.name).get());
            expectSameDefinedWeapon(weapon, dynamic_cast<vx::Weapon&>(*expected));
        }
    }
    // Names without a row or of the wrong form give null, and the check after the loop demands
    // that they leave no trace either.
    for (const char* other : {"units/nothing", "weapons/nothing", "units", "ui/units/infantry"})
        EXPECT_EQ(factory.createFilled(other, true), nullptr) << other;
    EXPECT_EQ(guard.debugOutput().text(), "");
}

// What is done to a unit in play stays with it: the next unit of the definition, the definition's
// weapon and the table are what they were.
TEST(DefinedUnitFactoryTest, AChangedFilledUnitChangesNoOtherUnit)
{
    vx::test::PlatformGuard guard;
    DefinedUnitFactory factory;
    ASSERT_TRUE(load(factory, table(tankLine, cannonLine, "tank name Heavy Tank\ntank desc A big tank\n")));
    auto first = std::dynamic_pointer_cast<vx::Unit>(factory.createFilled("units/tank", true));
    ASSERT_NE(first, nullptr);
    // Taken as text before the changes below, so it cannot change along with the unit.
    const std::string untouched = everyKeyOf(*first);
    first->name = "changed";
    first->fullName = "Changed Tank";
    first->description = "changed";
    // The changes reach into the nested parts as well: the speed map, the weapon and its damage
    // map. A copy that shared one of them would pass a test that changed only plain fields.
    first->terrainSpeeds[TerrainType::Water] = {1, 1};
    // Brings the tick costs in line with the new water speed. If that cache were shared, the
    // second unit's would differ from a freshly restored one below.
    first->rebuildTickCosts();
    first->hitpoints = 1;
    first->weapon->accumulation = 50;
    first->weapon->damage[UnitType::Air] = ValueRange(3, 1);
    first->weapon->advanceShot();

    auto second = std::dynamic_pointer_cast<vx::Unit>(factory.createFilled("units/tank", true));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(everyKeyOf(*second), untouched);
    EXPECT_EQ(second->description, "A big tank");
    vx::Unit restored;
    ASSERT_TRUE(factory.restoreUnit("units/tank", restored));
    EXPECT_EQ(second->tickCostCache(), restored.tickCostCache());
    EXPECT_EQ(vx::test::documentOf(*second->weapon), vx::test::documentOf(*restored.weapon));
    EXPECT_EQ(second->weapon->accumulation, 0);
    const vx::Weapon& cannon = *factory.weapons().at("cannon");
    EXPECT_EQ(cannon.accumulation, 0);
    EXPECT_EQ(cannon.shotCostCounter, 0);
    EXPECT_EQ(cannon.damage.count(UnitType::Air), 0u);
    EXPECT_EQ(factory.units().at("tank").terrainSpeeds.count(TerrainType::Water), 0u);
    EXPECT_EQ(factory.units().at("tank").description, "A big tank");
}

// A prototype registered after the units were first filled is the one the next units copy.
TEST(DefinedUnitFactoryTest, FilledUnitsFollowTheRegisteredPrototype)
{
    vx::test::PlatformGuard guard;
    DefinedUnitFactory factory;
    ASSERT_TRUE(load(factory, table(tankLine, cannonLine)));
    vx::PersistableFactory& registry = *vx::PersistableFactory::instance();
    auto before = std::dynamic_pointer_cast<vx::Unit>(factory.createFilled("units/tank", false));
    ASSERT_NE(before, nullptr);
    // Neither the unit columns nor a description sets this value here, so it can come only from
    // the prototype. That makes it a usable marker for which prototype was copied.
    EXPECT_EQ(before->timeToLive, 0);

    vx::Unit prototype;
    prototype.timeToLive = 7;
    // Read before registering, because the test relies only on the number changing, not on its
    // size.
    const uint64_t revision = registry.prototypeRevision();
    registry.registerPrototype(prototype);
    EXPECT_NE(registry.prototypeRevision(), revision);
    auto after = std::dynamic_pointer_cast<vx::Unit>(factory.createFilled("units/tank", false));
    // The plain prototype goes back before the null check. A failed ASSERT leaves the test at
    // once, and the changed prototype would then remain for later tests in the same process.
    registry.registerPrototype(vx::Unit());
    ASSERT_NE(after, nullptr);
    // The 7 comes from the prototype and the 100 from the tank row, so the table is applied on top
    // of the new prototype.
    EXPECT_EQ(after->timeToLive, 7);
    EXPECT_EQ(after->hitpoints, 100);

    // Putting the plain prototype back is a registration too. A filled unit kept from the round
    // before would still show 7 here.
    auto again = std::dynamic_pointer_cast<vx::Unit>(factory.createFilled("units/tank", false));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->timeToLive, 0);
}
