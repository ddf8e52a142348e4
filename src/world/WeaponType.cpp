#include "world/WeaponType.h"

#include <array>

namespace vx {

namespace {
constexpr std::array<std::string_view, 3> weaponTypeNames{"machinegun", "projectile", "detonation"};
}

std::string weaponTypeName(WeaponType type)
{
    const auto v = static_cast<int32_t>(type);
    return v >= 0 && v < static_cast<int32_t>(weaponTypeNames.size())
        ? std::string(weaponTypeNames[static_cast<size_t>(v)])
        : std::string("unknown");
}

bool parseWeaponType(std::string_view name, WeaponType& type)
{
    for (size_t i = 0; i < weaponTypeNames.size(); ++i) {
        if (weaponTypeNames[i] == name) {
            type = static_cast<WeaponType>(i);
            return true;
        }
    }
    return false;
}

} // namespace vx
