// The unit card and its damage table, restored from the shipped definition, over units of the
// shipped roster with and without buffs.

#include "support/PackedArchive.h"
#include "../AppWindowsTest.h"
#include "app/screens/DamageDetails.h"
#include "app/screens/Purchase.h"
#include "app/screens/UnitDetails2.h"
#include "app/screens/UnitMenu2.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/BarArchive.h"
#include "brask/io/FileInput.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "world/ArmorBuff.h"
#include "world/FirepowerBuff.h"
#include "world/ImmobilizeBuff.h"
#include "world/RangeBuff.h"
#include "world/SpeedBuff.h"
#include "world/Unit.h"
#include "world/ValueRange.h"
#include "world/VisionBuff.h"
#include "world/DefinedUnitFactory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx::test {
namespace {

// Checks the texts, fonts and badge that the unit card, its damage table and the purchase menu end
// up with for given units. The fixture loads the roster table into the global factory, then
// restores the card and keeps its damage table. Tests take a unit from the roster, change its
// fields or add buffs, call showUnit and read the controls directly. Because one card shows
// several units in a row, the tests also pin what one unit leaves behind for the next. The last
// two tests restore the purchase menu, one to see costs change font with the gold and one to find
// the named children in the packed archive.
class UnitCardTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can use card and damage
    // without null checks of their own.
    void SetUp() override
    {
        ASSERT_TRUE(windows.start());
        const char* source = std::getenv("VX_SOURCE_DIR");
        // Must come before the path is built, since making a std::string from a null pointer is
        // undefined.
        ASSERT_NE(source, nullptr);
        auto table = std::make_shared<DefinedUnitFactory>();
        ASSERT_TRUE(table->loadTables(std::make_shared<FileInput>(std::string(source) + "/data/units.txt")));
        PersistableFactory::instance()->addDefinedFactory(table);
        ASSERT_TRUE(PersistableFactory::instance()->restore("ui/main/unitDetails", card)) << windows.trace();
        ASSERT_NE(card, nullptr);
        damage = card->damage;
        ASSERT_NE(damage, nullptr);
    }
    // The factory is a singleton that outlives the fixture, so the roster table has to be dropped
    // or it would stay registered for the next test. gtest runs this even when SetUp stopped at a
    // fatal failure.
    void TearDown() override { PersistableFactory::instance()->clearDefinedFactories(); }

    // Restores a unit by its roster name and puts it in its starting state. Callers set wounds and
    // buffs afterwards, so the reset does not undo them. A failed restore is reported as a
    // nonfatal failure and returns null.
    static std::shared_ptr<Unit> rosterUnit(const std::string& name)
    {
        std::shared_ptr<Unit> unit;
        EXPECT_TRUE(PersistableFactory::instance()->restore("units/" + name, unit)) << name;
        if (unit)
            unit->resetState();
        return unit;
    }

    // Declared first so that it is destroyed last, after the card and the damage table have been
    // released.
    AppWindows windows;
    std::shared_ptr<UnitDetails2> card;
    // The same object as card->damage, so the rows that showUnit fills can be read here.
    std::shared_ptr<DamageDetails> damage;
};

// ---- the damage table ----

struct RowCase {
    ValueRange damage; // high, low
    float modifier;
    float shots;
    const char* range;
    const char* delta;
    const char* average;
    // True when the delta must have the minus font, false when it must have the plus font, also
    // for an empty delta.
    bool minus;
};

TEST_F(UnitCardTest, DamageRowsFormatRangeModifierAndAverageIn32BitFloats)
{
    // The averages leave the modifier out and fit a shot ratio taken to the nearest half: 10-20
    // averages 15, so 0.5 shots give 7.5, shown as 8. A ratio of 0.333 counts as 0.5 and also
    // gives 8, while 0.2 counts as 0. Deltas are cut toward zero, so -0.125 reads -12% and 0.29,
    // which a float cannot hold exactly, reads +28%. A high value of zero or less shows a dash and
    // no average, but keeps its delta.
    const RowCase cases[] = {
        {{20, 10}, 0.0f, 1.0f, "10-20", "", "15", false},
        {{20, 10}, 0.5f, 0.5f, "10-20", "+50%", "8", false},
        {{20, 10}, -0.1f, 0.333f, "10-20", "-10%", "8", true},
        {{20, 10}, 0.29f, 0.2f, "10-20", "+28%", "0", false},
        {{8, 3}, 0.25f, 2.0f, "3-8", "+25%", "11", false},
        {{8, 3}, -0.125f, 2.0f, "3-8", "-12%", "11", true},
        {{0, 0}, 0.0f, 1.0f, "-", "", "", false},
        {{-2, 0}, 0.5f, 1.0f, "-", "+50%", "", false},
    };
    for (int kind = 0; kind < 4; ++kind) {
        // The first index is the kind passed to setRow: 0 ground, 1 air, 2 infantry, 3 building.
        // The order here has to match it.
        const std::shared_ptr<TextControl> rows[4][3] = {{damage->ground, damage->groundDelta, damage->groundAvg},
            {damage->air, damage->airDelta, damage->airAvg}, {damage->infantry, damage->infantryDelta, damage->infantryAvg},
            {damage->building, damage->buildingDelta, damage->buildingAvg}};
        for (const RowCase& c : cases) {
            const std::string what = std::to_string(kind) + " " + c.range + " " + std::to_string(c.modifier) + " " +
                                     std::to_string(c.shots);
            // Rows are not cleared between cases. The zero modifier that follows the -0.125 case
            // therefore shows that setRow itself goes back to the plus font.
            damage->setRow(kind, c.damage, c.modifier, c.shots);
            EXPECT_EQ(rows[kind][0]->text, c.range) << what;
            EXPECT_EQ(rows[kind][1]->text, c.delta) << what;
            EXPECT_EQ(rows[kind][2]->text, c.average) << what;
            EXPECT_EQ(rows[kind][1]->getFont(), c.minus ? damage->minusFont : damage->plusFont) << what;
        }
    }
    // No row of another class changes.
    damage->clear();
    // 4 and -1 lie just outside the valid kinds 0 to 3. After the clear above, a text in any of
    // the four damage controls would mean that such a call had reached a row.
    damage->setRow(4, {20, 10}, 0.5f, 1.0f);
    damage->setRow(-1, {20, 10}, 0.5f, 1.0f);
    for (const auto& text : {damage->ground, damage->air, damage->infantry, damage->building})
        EXPECT_EQ(text->text, "");
}

TEST_F(UnitCardTest, ClearingTheTableEmptiesAllTwelveTextsAndKeepsTheFonts)
{
    // A negative modifier on the air row first gives airDelta the minus font, so the last check
    // can tell a kept font from a reset one.
    damage->setRow(1, {20, 10}, -0.5f, 1.0f);
    damage->clear();
    for (const auto& text : {damage->ground, damage->air, damage->infantry, damage->building, damage->groundDelta,
             damage->airDelta, damage->infantryDelta, damage->buildingDelta, damage->groundAvg, damage->airAvg,
             damage->infantryAvg, damage->buildingAvg})
        EXPECT_EQ(text->text, "") << text->name;
    EXPECT_EQ(damage->airDelta->getFont(), damage->minusFont);
}

// ---- the card ----

struct CardCase {
    const char* name;
    const char* unit;
    // Runs after the unit's reset and before it is shown.
    std::function<void(Unit&)> change;
    // Expected texts; nullptr: not checked.
    const char* hitpoints;
    const char* vision;
    const char* visionDelta;
    const char* range;
    const char* rangeDelta;
    const char* movement;
    const char* movementDelta;
    const char* armor;
    const char* shots;
};

// Makes a buff and lets the caller fill in its fields before it is handed to a unit. B has to be
// named at the call, because it cannot be deduced from a lambda through std::function.
template <class B>
std::shared_ptr<B> buff(std::function<void(B&)> set)
{
    auto b = std::make_shared<B>();
    set(*b);
    return b;
}

TEST_F(UnitCardTest, TheCardShowsTheRosterUnitsAndTheirBuffsChanges)
{
    // An empty string demands an empty text. Vision and movement show the unbuffed value, with the
    // change beside it: recon reads 5 with both +2 and -1. A speed buff is a fraction, so 3/2 on a
    // movement of 3.0 gives 4.5 and the delta +1.5. Immobilizing replaces that delta with [imb],
    // even when a speed buff is present.
    const CardCase cases[] = {
        {"plain infantry", "infantry", [](Unit&) {}, "40/40", "3", "", "1-1", "", "2.0", "", "", "2"},
        {"wounded tank", "lighttank",
         [](Unit& u) {
             u.hitpoints = 10;
             u.remainingHp = 7;
         },
         "7/10", "3", "", "1-2", "", "3.0", "", "", "1"},
        {"eagle eye", "recon", [](Unit& u) { u.buffs.add(buff<VisionBuff>([](VisionBuff& b) { b.modifier = 2; })); },
         "60/60", "5", "+2", "1-2", "", "4.0", "", "", "2"},
        {"blinded", "recon", [](Unit& u) { u.buffs.add(buff<VisionBuff>([](VisionBuff& b) { b.modifier = -1; })); },
         nullptr, "5", "-1", nullptr, "", nullptr, "", "", nullptr},
        {"long range", "heavytank", [](Unit& u) { u.buffs.add(buff<RangeBuff>([](RangeBuff& b) { b.high = 1; })); },
         nullptr, nullptr, "", "1-3", "+1", "2.0", "", "", "1"},
        {"plated", "heavytank", [](Unit& u) { u.buffs.add(buff<ArmorBuff>([](ArmorBuff& b) { b.percentage = 0.25f; })); },
         nullptr, nullptr, "", nullptr, "", nullptr, "", "+25%", nullptr},
        {"fast", "lighttank",
         [](Unit& u) { u.buffs.add(buff<SpeedBuff>([](SpeedBuff& b) { b.percentage = Vector2i(3, 2); })); }, nullptr,
         nullptr, nullptr, nullptr, nullptr, "3.0", "+1.5", "", nullptr},
        {"held", "lighttank", [](Unit& u) { u.buffs.add(std::make_shared<ImmobilizeBuff>()); }, nullptr, nullptr, nullptr,
         nullptr, nullptr, "3.0", "[imb]", nullptr, nullptr},
        {"held and fast", "lighttank",
         [](Unit& u) {
             u.buffs.add(buff<SpeedBuff>([](SpeedBuff& b) { b.percentage = Vector2i(3, 2); }));
             u.buffs.add(std::make_shared<ImmobilizeBuff>());
         },
         nullptr, nullptr, nullptr, nullptr, nullptr, "3.0", "[imb]", nullptr, nullptr},
        {"half a shot", "artillery", [](Unit&) {}, "60/60", "2", "", "3-6", "", "2.0", "", "", "0"},
        {"unarmed", "transport", [](Unit&) {}, "80/80", "3", "", "0-0", "", "4.0", "", "", "0"},
    };
    for (const CardCase& c : cases) {
        const auto unit = rosterUnit(c.unit);
        ASSERT_NE(unit, nullptr) << c.name;
        c.change(*unit);
        // The card is not cleared between units, so an empty delta expected after a buffed unit
        // also proves that the old text was removed.
        card->showUnit(*unit);
        EXPECT_EQ(card->title->text, unit->fullName) << c.name;
        const std::pair<const char*, const std::shared_ptr<TextControl>&> checks[] = {{c.hitpoints, card->hitpoints},
            {c.vision, card->vision}, {c.visionDelta, card->visionDelta}, {c.range, card->range},
            {c.rangeDelta, card->rangeDelta}, {c.movement, card->movement}, {c.movementDelta, card->movementDelta},
            {c.armor, card->armor}, {c.shots, card->shotsPerTurn}};
        for (const auto& [expected, text] : checks) {
            if (expected) {
                EXPECT_EQ(text->text, expected) << c.name << ": " << text->name;
            }
        }
        // Holds for every case, since none of the changes touches the kills of a freshly reset
        // unit.
        EXPECT_EQ(card->kills->text, "0") << c.name;
    }
}

TEST_F(UnitCardTest, DeltaFontsFollowTheSignAndStayWhenTheNextUnitHasNone)
{
    auto recon = rosterUnit("recon");
    recon->buffs.add(buff<VisionBuff>([](VisionBuff& b) { b.modifier = 2; }));
    recon->buffs.add(buff<ArmorBuff>([](ArmorBuff& b) { b.percentage = -0.5f; }));
    card->showUnit(*recon);
    EXPECT_EQ(card->visionDelta->getFont(), card->plusFont);
    // The armour sum carries a thousandth against float error: -0.499 reads -49%.
    EXPECT_EQ(card->armor->text, "-49%");
    EXPECT_EQ(card->armor->getFont(), card->minusFont);

    auto slowed = rosterUnit("lighttank");
    // One third of the light tank's 3.0 leaves 1.0, so the delta is -2.0.
    slowed->buffs.add(buff<SpeedBuff>([](SpeedBuff& b) { b.percentage = Vector2i(1, 3); }));
    card->showUnit(*slowed);
    EXPECT_EQ(card->movementDelta->text, "-2.0");
    EXPECT_EQ(card->movementDelta->getFont(), card->minusFont);
    // This unit has no vision buff: the text is emptied, but the font chosen for the recon stays.
    // The damage rows differ, as a zero modifier there selects the plus font.
    EXPECT_EQ(card->visionDelta->text, "");
    EXPECT_EQ(card->visionDelta->getFont(), card->plusFont) << "kept";
    EXPECT_EQ(card->armor->getFont(), card->minusFont) << "kept";

    slowed->buffs.add(std::make_shared<ImmobilizeBuff>());
    card->showUnit(*slowed);
    EXPECT_EQ(card->movementDelta->getFont(), card->minusFont);
}

TEST_F(UnitCardTest, TheRankBadgeIsTheHeroVisualForHeroesOnly)
{
    card->showUnit(*rosterUnit("tankhero"));
    EXPECT_EQ(card->rank->visual, card->hero);
    // Without this, the comparison above would also pass if both visuals were null.
    EXPECT_NE(card->hero, nullptr);
    card->showUnit(*rosterUnit("lighttank"));
    EXPECT_EQ(card->rank->visual, nullptr);
}

TEST_F(UnitCardTest, TheDamageRowsGetTheWeaponsDamageTheFirepowerBuffsAndTheShotRatio)
{
    auto artillery = rosterUnit("artillery");
    card->showUnit(*artillery);
    // The howitzer fires once every two turns: 0 shots shown, the rows count half a shot.
    EXPECT_EQ(card->shotsPerTurn->text, "0");
    // The average of 18-26 is 22, and half a shot makes it 11.
    EXPECT_EQ(damage->ground->text, "18-26");
    EXPECT_EQ(damage->groundAvg->text, "11");
    EXPECT_EQ(damage->air->text, "-");
    EXPECT_EQ(damage->airAvg->text, "");

    auto flak = rosterUnit("aahalftrack");
    // Shown once without the buff, then again with it, so the delta has to come from the second
    // showUnit on the same unit.
    card->showUnit(*flak);
    flak->buffs.add(buff<FirepowerBuff>([](FirepowerBuff& b) {
        b.percentage = 0.5f;
        // Limits the bonus to air targets, which is why the other three deltas must stay empty.
        b.air = true;
    }));
    card->showUnit(*flak);
    EXPECT_EQ(damage->airDelta->text, "+50%");
    for (const auto& other : {damage->groundDelta, damage->infantryDelta, damage->buildingDelta})
        EXPECT_EQ(other->text, "") << other->name;

    card->showUnit(*rosterUnit("transport"));
    for (const auto& row : {damage->ground, damage->air, damage->infantry, damage->building})
        EXPECT_EQ(row->text, "-") << row->name;
}

TEST_F(UnitCardTest, ClearingTheCardEmptiesEveryTextAndClosesTheBadge)
{
    auto hero = rosterUnit("tankhero");
    // Gives visionDelta a text, so that clearing it has something to remove.
    hero->buffs.add(buff<VisionBuff>([](VisionBuff& b) { b.modifier = 1; }));
    // The badge's show flag is checked here, so the card is put among the live windows and settled
    // first. The closing is likewise checked only after another settle.
    WindowManager::instance()->addWindow(false, card, WindowScope::session());
    windows.settle();
    card->showUnit(*hero);
    EXPECT_TRUE(card->rank->show);
    card->clear();
    for (const auto& text : {card->title, card->vision, card->hitpoints, card->visionDelta, card->range,
             card->rangeDelta, card->movement, card->movementDelta, card->armor, card->kills, card->shotsPerTurn,
             damage->ground, damage->groundAvg})
        EXPECT_EQ(text->text, "") << text->name;
    windows.settle();
    EXPECT_FALSE(card->rank->show);
}

// ---- the purchase menu's cost fonts ----

// Units priced about a gold of 100 and about the 9999 a menu assumes before it is told the gold.
const char* const pricedUnits =
    "unit class type hp cost weapon vision climb open crater road highway barrier water display hero target\n"
    "even Unit ground 10 100 none 2 1 3 1 2/3 4 - - even false normal\n"
    "over Unit ground 10 101 none 2 1 3 1 2/3 4 - - over false normal\n"
    "dear Unit ground 10 9999 none 2 1 3 1 2/3 4 - - dear false normal\n"
    "dearer Unit ground 10 10000 none 2 1 3 1 2/3 4 - - dearer false normal\n"
    "\n"
    "weapon type range shots indirect ground air infantry building crit critpercent\n"
    "none projectile 0-0 - false - - - - 0 100\n";

TEST(PurchaseMenuFonts, CostsAboveTheGoldTakeTheIsfFontAndEveryGoldChoosesAgain)
{
    AppWindows windows;
    ASSERT_TRUE(windows.start());
    auto table = std::make_shared<DefinedUnitFactory>();
    ASSERT_TRUE(table->loadTables(std::make_shared<StringInput>(pricedUnits)));
    PersistableFactory::instance()->addDefinedFactory(table);
    // A failed ASSERT returns from the test early, so the factories are cleared by a destructor.
    // Being declared after windows, it runs while they still exist.
    struct DropTable {
        ~DropTable() { PersistableFactory::instance()->clearDefinedFactories(); }
    } dropTable;
    std::shared_ptr<Purchase> purchase;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/main/purchaseMenu", purchase)) << windows.trace();
    UnitMenu2& menu = *purchase->menu;
    for (const char* name : {"even", "over", "dear", "dearer"})
        ASSERT_TRUE(menu.addUnit(name)) << name;
    // Names the font of each item in menu order; a question mark stands for a font that is neither
    // of the two.
    const auto fontsOf = [&] {
        std::vector<std::string> fonts;
        for (const auto& item : menu.getItems())
            fonts.push_back(item->cost->getFont() == menu.isfFont ? "isf" : item->cost->getFont() == menu.costFont ? "cost" : "?");
        return fonts;
    };
    EXPECT_EQ(fontsOf(), (std::vector<std::string>{"cost", "cost", "cost", "isf"})) << "9999 before the first gold";
    // A cost equal to the gold still counts as affordable: 100 keeps the cost font and 101 does
    // not.
    menu.setGold(100);
    EXPECT_EQ(fontsOf(), (std::vector<std::string>{"cost", "isf", "isf", "isf"}));
    // Raising the gold turns the 101 unit back to the cost font, so items already in the menu are
    // judged again in both directions.
    menu.setGold(150);
    EXPECT_EQ(fontsOf(), (std::vector<std::string>{"cost", "cost", "isf", "isf"}));
    EXPECT_EQ(menu.getItems()[1]->cost->text, "101");

    // Cleared and filled again: the units come from the cache, the gold stays.
    const auto cached = menu.getUnitCache().at("over");
    menu.clear();
    EXPECT_TRUE(menu.getItems().empty());
    ASSERT_TRUE(menu.addUnit("over"));
    EXPECT_EQ(menu.getUnitCache().at("over"), cached);
    // It was the second item before the clear and now takes the first place, so the layout starts
    // over.
    EXPECT_EQ(menu.getItems()[0]->position, Vector2i(2, 2));
    EXPECT_EQ(fontsOf(), (std::vector<std::string>{"cost"}));

    // A name without a unit definition adds nothing.
    EXPECT_FALSE(menu.addUnit("nosuch"));
    // The one item already there remains; the failure shows up in the return value and the trace.
    EXPECT_EQ(menu.getItems().size(), 1u);
    EXPECT_NE(windows.trace().find("error loading menu item"), std::string::npos);
}

// ---- the definitions ----

TEST_F(UnitCardTest, TheDefinitionsRestoreFromTheArchiveWithAllTheirNamedChildren)
{
    ASSERT_TRUE(ArchiveManager::instance()->archive().open(vx::test::packedArchive()));
    std::shared_ptr<UnitDetails2> packedCard;
    std::shared_ptr<UnitMenuItem2> button;
    std::shared_ptr<Purchase> purchase;
    // The results are collected instead of asserted one by one, so the archive is put back before
    // the test can stop. The chain ends at the first failure, and the ASSERT below then keeps the
    // unset pointers from being used.
    const bool restored = PersistableFactory::instance()->restore("ui/main/unitDetails", packedCard) &&
                          PersistableFactory::instance()->restore(UnitMenu2::buttonDefinition, button) &&
                          PersistableFactory::instance()->restore("ui/main/purchaseMenu", purchase);
    ArchiveManager::instance()->archive() = BarArchive();
    ASSERT_TRUE(restored) << windows.trace();

    // Uses EXPECT, so one run reports every missing name and not just the first.
    const auto hasChildren = [](const Window& window, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            std::shared_ptr<Window> child;
            EXPECT_TRUE(window.findDescendant(name, child)) << window.name << ": " << name;
        }
    };
    // The purchase menu has a unit card of its own, which must hold the same children, fonts and
    // visuals as the standalone one.
    for (const auto& shown : {packedCard, purchase->unitDetails}) {
        ASSERT_NE(shown, nullptr);
        hasChildren(*shown, {"rank", "title", "hitpoints", "vision", "visionDelta", "range", "rangeDelta", "movement",
                                "movementDelta", "armor", "kills", "shotsPerTurn", "damage"});
        ASSERT_NE(shown->damage, nullptr);
        hasChildren(*shown->damage, {"ground", "air", "infantry", "building", "groundDelta", "airDelta",
                                        "infantryDelta", "buildingDelta", "groundAvg", "airAvg", "infantryAvg",
                                        "buildingAvg"});
        for (const auto* font : {&shown->plusFont, &shown->minusFont, &shown->damage->plusFont, &shown->damage->minusFont})
            EXPECT_NE(*font, nullptr);
        EXPECT_NE(shown->hero, nullptr);
        EXPECT_NE(shown->veteran, nullptr);
        EXPECT_NE(shown->legend, nullptr);
    }
    hasChildren(*button, {"unitName", "desc", "cost", "icon"});
    hasChildren(*purchase, {"menu", "unitDetails", "notes"});
    EXPECT_NE(purchase->menu->costFont, nullptr);
    EXPECT_NE(purchase->menu->isfFont, nullptr);
    EXPECT_NE(purchase->menu->prototype, nullptr);
    // An icon for every unit that is sold anywhere: every unit of the roster that is not a building.
    for (const char* name : {"infantry", "recon", "reconhero", "lighttank", "heavytank", "tankhero", "heavytankhero",
             "techheavytank", "artillery", "marksmanartillery", "artilleryhero", "aahalftrack", "aahero", "fighter",
             "fighterhero", "heli", "helihero", "transport", "armoredtransport"})
        EXPECT_EQ(purchase->menu->iconVisuals.count(name), 1u) << name;
}

} // namespace
} // namespace vx::test
