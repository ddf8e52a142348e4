// The text forms of a unit's type, weapon and behaviour, as unit files and states store them.
#include "world/UnitAi.h"
#include "world/UnitType.h"
#include "world/WeaponType.h"

#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Each value's name and back, "unknown" for values outside the enumeration, and names matched
// exactly: any other text answers false and leaves the value as it was.
template <class E>
void expectNames(const std::vector<std::pair<E, std::string>>& table, std::string (*name)(E),
                 bool (*parse)(std::string_view, E&))
{
    const E first = table.front().first;
    const E last = table.back().first;
    for (const auto& [value, text] : table) {
        EXPECT_EQ(name(value), text);
        E parsed = value == first ? last : first;
        ASSERT_TRUE(parse(text, parsed)) << text;
        EXPECT_EQ(parsed, value) << text;
    }
    EXPECT_EQ(name(E{static_cast<int32_t>(table.size())}), "unknown");
    EXPECT_EQ(name(E{-1}), "unknown");
    std::string capitalised = table.front().second;
    capitalised[0] = static_cast<char>(capitalised[0] - 'a' + 'A');
    for (const std::string& text : {std::string("unknown"), std::string(), table.front().second + " ", capitalised}) {
        E parsed = last;
        EXPECT_FALSE(parse(text, parsed)) << text;
        EXPECT_EQ(parsed, last) << text;
    }
}

TEST(UnitNamesTest, TypesWeaponsAndBehavioursByName)
{
    vx::test::PlatformGuard guard;
    using T = vx::UnitType;
    expectNames<T>({{T::Ground, "ground"}, {T::Air, "air"}, {T::Infantry, "infantry"}, {T::Building, "building"}},
                   vx::unitTypeName, vx::parseUnitType);
    // A unit type's name that does not read is traced; the others' are not.
    EXPECT_NE(guard.debugOutput().text().find("unknown unit type string Ground\n"), std::string::npos);
    guard.debugOutput().clear();
    using W = vx::WeaponType;
    expectNames<W>({{W::MachineGun, "machinegun"}, {W::Projectile, "projectile"}, {W::Detonation, "detonation"}},
                   vx::weaponTypeName, vx::parseWeaponType);
    using A = vx::UnitAi;
    expectNames<A>({{A::None, "none"},
                    {A::CaptureResources, "captureResources"},
                    {A::CaptureControlPoints, "captureControlPoints"},
                    {A::PursueAny, "pursueAny"},
                    {A::PursueMarked, "pursueMarked"}},
                   vx::unitAiName, vx::parseUnitAi);
    EXPECT_EQ(guard.debugOutput().text(), "");
    // The older name of the last behaviour, which older unit files carry, still reads.
    A ai = A::None;
    EXPECT_TRUE(vx::parseUnitAi("pursueAiTarget", ai));
    EXPECT_EQ(ai, A::PursueMarked);
}

} // namespace
