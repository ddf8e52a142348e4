/*
 * Converts weapon types to names and back through one shared table, so both directions agree.
 */
#include "world/WeaponType.h"

#include "brask/io/EnumNames.h"

#include <array>

namespace vx {

namespace {
// A type without an entry would be written as "unknown", which does not parse back.
constexpr std::array<EnumName<WeaponType>, 3> weaponTypeNames{{
    {WeaponType::MachineGun, "machinegun"},
    {WeaponType::Projectile, "projectile"},
    {WeaponType::Detonation, "detonation"},
}};
}

std::string weaponTypeName(WeaponType type)
{
    return enumName(weaponTypeNames, type, "unknown");
}

bool parseWeaponType(std::string_view name, WeaponType& type)
{
    return parseEnumName(weaponTypeNames, name, type);
}

} // namespace vx
