/*
 * Restores every unit figure named in units.txt from the packed archive and checks it against its
 * table row, then does the same for the rocket visual and three fonts. SetUp starts the graphics
 * device before anything is loaded, empties the shared VisualLibrary and opens the archive on the
 * ArchiveManager singleton, through which the tests load. Both singletons outlive a test, so
 * TearDown clears the library and puts an empty BarArchive in place of the open one.
 */
#include "support/PackedArchive.h"
#include "game/GameObject.h"
#include "graphics/AnimationController.h"
#include "graphics/Drawable.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "ui/Font.h"
#include "world/DefinedUnitFactory.h"
#include "world/Weapon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vx {
namespace {

// The shipped figures, read from the packed archive as the game reads them.
class UnitDisplayDefinitionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(graphics.start());
        VisualLibrary::instance()->clear();
        ASSERT_TRUE(ArchiveManager::instance()->archive().open(vx::test::packedArchive()));
    }
    void TearDown() override
    {
        VisualLibrary::instance()->clear();
        ArchiveManager::instance()->archive() = BarArchive();
    }

    test::GraphicsTestDevice graphics;
};

// Translates a weapon table type into the enum that a figure carries, so the two can be compared.
// Projectile leaves the switch by break and shares the final return with any value that has no
// case.
WeaponDisplay::WeaponType shownAs(WeaponType type)
{
    switch (type) {
    case WeaponType::MachineGun:
        return WeaponDisplay::WeaponType::Machinegun;
    case WeaponType::Detonation:
        return WeaponDisplay::WeaponType::Detonation;
    case WeaponType::Projectile:
        break;
    }
    return WeaponDisplay::WeaponType::Projectile;
}

TEST_F(UnitDisplayDefinitionsTest, EveryUnitOfTheTableHasAFigureThatFitsItsTypeAndWeapon)
{
    DefinedUnitFactory units;
    ASSERT_TRUE(units.loadTables("units.txt"));
    // The exact count also keeps the loop from passing on an empty table; a unit added to or
    // removed from units.txt needs this number changed.
    ASSERT_EQ(units.units().size(), 25u);
    for (const auto& [name, row] : units.units()) {
        std::shared_ptr<GameObject> figure;
        // Both the result and the pointer must hold, as the lines below dereference the figure. A
        // failure here ends the whole test, so later rows go unchecked, while the EXPECT checks
        // let the loop run on.
        ASSERT_TRUE(PersistableFactory::instance()->restore(row.displayDef, figure) && figure)
            << row.displayDef << "\n" << graphics.trace();
        ASSERT_TRUE(figure->visual()) << name;
        std::shared_ptr<Drawable> selected;
        EXPECT_TRUE(figure->visual()->findDrawable("selected", selected)) << name;
        EXPECT_EQ(figure->unitType, row.unitType) << name;
        const auto weapon = units.weapons().find(row.weaponName);
        ASSERT_NE(weapon, units.weapons().end()) << name;
        EXPECT_EQ(figure->weaponDisplay.weaponType, shownAs(weapon->second->type)) << name;
        EXPECT_EQ(figure->terrainFollower.isAir, row.unitType == UnitType::Air) << name;
        for (const char* event : {"fire", "damageMachinegun", "damageExplosion", "deathMachinegun", "deathExplosion",
                                  "select", "damaged"})
            EXPECT_EQ(figure->events.count(event), 1u) << name << " " << event;
        // Every emitter found its bone, every aiming node exists.
        EXPECT_EQ(figure->emitters.size(), figure->emitterBindings.size()) << name;
        // Only figures that turn a node name a bone to look up. The id itself is not used, just
        // whether the lookup succeeds.
        if (figure->weaponDisplay.rotationType == WeaponDisplay::RotationType::Node) {
            int bone = 0;
            EXPECT_TRUE(figure->visual()->controller()->boneIdByName(figure->weaponDisplay.rotationNode, bone)) << name;
        }
    }
    // Read once after the loop, so it covers the loading of all the figures together.
    EXPECT_EQ(graphics.assertions(), 0u) << graphics.trace();
}

TEST_F(UnitDisplayDefinitionsTest, TheRocketHasAnExhaustAndTheFloatingTextsTheirFonts)
{
    std::shared_ptr<Visual> rocket;
    ASSERT_TRUE(VisualLibrary::instance()->getVisual("rocket", rocket)) << graphics.trace();
    int exhaust = 0;
    EXPECT_TRUE(rocket->controller()->boneIdByName("exhaust", exhaust));
    EXPECT_FALSE(rocket->drawables().empty());

    for (const char* name : {"ui/main/dmgFont", "ui/main/healFont", "ui/main/goldFont"}) {
        std::shared_ptr<Font> font;
        EXPECT_TRUE(PersistableFactory::instance()->restore(name, font) && font) << name;
    }
}

} // namespace
} // namespace vx
