/*
 * Checks what each kind of buff reports and how it changes a unit's values. A table runs the
 * shared questions over configured buffs and their clones; the later tests call the modifiers
 * directly. Modifiers work in two ways: some return a fraction, others change arguments passed by
 * reference, and there the value going in matters. Lifetime is counted by tickTimeToLive and
 * applies to transitory buffs alone.
 */
#include "world/ArmorBuff.h"
#include "world/DisableBuff.h"
#include "world/FirepowerBuff.h"
#include "world/HitpointBuff.h"
#include "world/ImmobilizeBuff.h"
#include "world/LegendBuff.h"
#include "world/MarkBuff.h"
#include "world/NullBuff.h"
#include "world/PacifyBuff.h"
#include "world/RangeBuff.h"
#include "world/SpeedBuff.h"
#include "world/VeteranBuff.h"
#include "world/VisibilityBuff.h"
#include "world/VisionBuff.h"

#include <gtest/gtest.h>

using vx::BuffKind;
using vx::UnitType;

namespace {

// Creates a default buff and runs the given functions on it in the order passed, before it is
// returned. Without any, the buff keeps its defaults.
template <class B>
std::shared_ptr<B> make(auto&&... setup)
{
    auto b = std::make_shared<B>();
    (setup(*b), ...);
    return b;
}

} // namespace

TEST(UnitBuffTest, KindsDebuffsAndAbilities)
{
    struct Case {
        std::shared_ptr<vx::UnitBuff> buff;
        const char* className;
        BuffKind kind;
        bool debuff;
        bool canMove;
        bool canShoot;
    };
    // Whether a buff is a debuff follows from its values, not just its class. Armor at 0.0 is not
    // one but at -0.1 it is, and a lowered high end of the range counts while a lowered low end
    // does not. The sign of hitpoints even changes the kind, from Hitpoint at 0 to
    // NegativeHitpoint at -10. ImmobilizeBuff reports the Disable kind, so kind alone does not
    // identify the class.
    const Case cases[] = {
        {make<vx::ArmorBuff>([](auto& b) { b.percentage = 0.0f; }), "ArmorBuff", BuffKind::Armor, false, true, true},
        {make<vx::ArmorBuff>([](auto& b) { b.percentage = -0.1f; }), "ArmorBuff", BuffKind::Armor, true, true, true},
        {make<vx::DisableBuff>([](auto& b) { b.disableMove = true; }), "DisableBuff", BuffKind::Disable, true, false,
         true},
        {make<vx::DisableBuff>([](auto& b) { b.disableShoot = true; }), "DisableBuff", BuffKind::Disable, true, true,
         false},
        {make<vx::FirepowerBuff>([](auto& b) { b.percentage = -0.2f; }), "FirepowerBuff", BuffKind::Firepower, true,
         true, true},
        {make<vx::HitpointBuff>([](auto& b) { b.hitpoints = -10; }), "HitpointBuff", BuffKind::NegativeHitpoint, true,
         true, true},
        {make<vx::HitpointBuff>([](auto& b) { b.hitpoints = 0; }), "HitpointBuff", BuffKind::Hitpoint, false, true,
         true},
        {make<vx::ImmobilizeBuff>(), "ImmobilizeBuff", BuffKind::Disable, true, false, true},
        {make<vx::LegendBuff>(), "LegendBuff", BuffKind::Rank, false, true, true},
        {make<vx::MarkBuff>(), "MarkBuff", BuffKind::Mark, false, true, true},
        {make<vx::NullBuff>(), "NullBuff", BuffKind::Null, false, true, true},
        {make<vx::PacifyBuff>(), "PacifyBuff", BuffKind::Pacify, true, true, false},
        {make<vx::RangeBuff>([](auto& b) { b.high = -1; }), "RangeBuff", BuffKind::Range, true, true, true},
        {make<vx::RangeBuff>([](auto& b) { b.low = -1; }), "RangeBuff", BuffKind::Range, false, true, true},
        {make<vx::SpeedBuff>([](auto& b) { b.percentage = {1, 2}; }), "SpeedBuff", BuffKind::Speed, false, true, true},
        {make<vx::VeteranBuff>(), "VeteranBuff", BuffKind::Rank, false, true, true},
        {make<vx::VisibilityBuff>([](auto& b) { b.disableShooting = true; }), "VisibilityBuff", BuffKind::Visibility,
         false, true, false},
        {make<vx::VisionBuff>([](auto& b) { b.modifier = -1; }), "VisionBuff", BuffKind::Vision, true, true, true},
    };
    for (const Case& c : cases) {
        // Adds the class name to each failure below, since the rows share the same check lines.
        SCOPED_TRACE(c.className);
        EXPECT_STREQ(c.buff->getClassName(), c.className);
        EXPECT_EQ(c.buff->kind(), c.kind);
        EXPECT_EQ(c.buff->isDebuff(), c.debuff);
        EXPECT_EQ(c.buff->canMove(), c.canMove);
        EXPECT_EQ(c.buff->canShoot(), c.canShoot);
        EXPECT_EQ(c.buff->marksUnit(), c.kind == BuffKind::Mark);
        // A clone is a distinct object of the same class with the same answers.
        auto copy = c.buff->cloneBuff();
        EXPECT_NE(copy.get(), c.buff.get());
        EXPECT_STREQ(copy->getClassName(), c.className);
        EXPECT_EQ(copy->kind(), c.kind);
    }
}

TEST(UnitBuffTest, ModifiersOfEachKind)
{
    auto fire = make<vx::FirepowerBuff>([](auto& b) {
        b.percentage = 0.5f;
        b.air = true;
    });
    EXPECT_EQ(fire->firepowerModifier(UnitType::Air), 0.5f);
    // The bonus applies to the flagged unit type alone; the others, including the undefined value
    // 7, get 0. This lets a caller add up modifiers without checking the type first.
    for (UnitType t : {UnitType::Ground, UnitType::Infantry, UnitType::Building, UnitType{7}})
        EXPECT_EQ(fire->firepowerModifier(t), 0.0f);

    vx::VeteranBuff veteran;
    vx::LegendBuff legend(0.75f, 0.5f);
    // These are the veteran's default values, and its firepower bonus holds for buildings without
    // a flag being set.
    EXPECT_EQ(veteran.firepowerModifier(UnitType::Building), 0.25f);
    EXPECT_EQ(veteran.armorModifier(), 0.15f);
    EXPECT_EQ(legend.firepowerModifier(UnitType::Air), 0.75f);
    EXPECT_EQ(legend.armorModifier(), 0.5f);
    EXPECT_FALSE(legend.transitory);

    // The first argument is the high end and the second the low end. Adding 2 and -1 to (5, 2)
    // gives (7, 1).
    vx::ValueRange range(5, 2);
    make<vx::RangeBuff>([](auto& b) {
        b.high = 2;
        b.low = -1;
    })->rangeModifier(range);
    EXPECT_EQ(range, vx::ValueRange(7, 1));

    // The modifier adds to the value passed in: 4 and -10 give -6. It returns false although it
    // changed the value.
    int32_t change = 4;
    EXPECT_FALSE(make<vx::HitpointBuff>([](auto& b) { b.hitpoints = -10; })->hitpointModifier(change));
    EXPECT_EQ(change, -6);

    // A visibility buff overwrites: hidden false reveals, hidden true also sets the range.
    bool hidden = true;
    int32_t hidingRange = 3;
    vx::VisibilityBuff reveal;
    // This range must be ignored while hidden is false, so hidingRange stays 3 below.
    reveal.range = 9;
    reveal.hiding(hidden, hidingRange);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(hidingRange, 3);
    vx::VisibilityBuff hide;
    hide.hidden = true;
    hide.range = 2;
    hide.hiding(hidden, hidingRange);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(hidingRange, 2);
}

TEST(UnitBuffTest, PendingVisionCountsOnlyWhenForced)
{
    vx::VisionBuff buff;
    buff.modifier = 2;
    buff.canSeeHidden = true;
    // A pending buff changes neither vision nor sight of hidden units until the last argument
    // forces it. Forced, it raises vision from 3 to 5 and sets the flag.
    buff.pending = true;
    int32_t vision = 3;
    bool seeHidden = false;
    buff.visionModifier(vision, seeHidden, false);
    EXPECT_EQ(vision, 3);
    EXPECT_FALSE(seeHidden);
    buff.visionModifier(vision, seeHidden, true);
    EXPECT_EQ(vision, 5);
    EXPECT_TRUE(seeHidden);

    // It never clears the flag.
    vx::VisionBuff plain;
    // A buff that cannot see hidden units leaves an already set flag alone, so buffs applied one
    // after another cannot take the ability away again.
    plain.visionModifier(vision, seeHidden, false);
    EXPECT_TRUE(seeHidden);
}

TEST(UnitBuffTest, TimeToLiveAndText)
{
    vx::NullBuff buff;
    buff.transitory = true;
    // The call that uses up the last tick reports the expiry: a value of 3 gives false, false,
    // then true.
    buff.timeToLive = 3;
    EXPECT_FALSE(buff.tickTimeToLive());
    EXPECT_FALSE(buff.tickTimeToLive());
    EXPECT_TRUE(buff.tickTimeToLive());

    vx::NullBuff stored;
    stored.transitory = true;
    // A stored value that is already negative counts as expired at once instead of running on.
    stored.timeToLive = -5;
    EXPECT_TRUE(stored.tickTimeToLive());
    // Counting down from the smallest int32_t would overflow, which is undefined for signed
    // integers. The buff must report expiry and keep the value unchanged.
    stored.timeToLive = INT32_MIN;
    EXPECT_TRUE(stored.tickTimeToLive());
    EXPECT_EQ(stored.timeToLive, INT32_MIN);

    vx::NullBuff permanent;
    // A value of 1 would expire on the first tick if the buff were transitory. This one is not by
    // default, so the tick returns false and the value stays 1.
    permanent.timeToLive = 1;
    EXPECT_FALSE(permanent.tickTimeToLive());
    EXPECT_EQ(permanent.timeToLive, 1);

    // The text is the name, a colon and the time to live. The colon stays when the name is empty,
    // and the time is shown for a permanent buff as well.
    EXPECT_EQ(permanent.text(), ":1");
    vx::SpeedBuff haste;
    haste.name = "haste";
    haste.timeToLive = 2;
    EXPECT_EQ(haste.text(), "haste:2");
    EXPECT_EQ(vx::NullBuff().text(), ":0");
}
