#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// Kind of weapon; stored, copied and persisted, but no rule depends on it.
enum class WeaponType : int32_t {
    MachineGun = 0,
    Projectile = 1,
    Detonation = 2,
};

// "machinegun", "projectile", "detonation"; "unknown" for any other value.
std::string weaponTypeName(WeaponType type);
// Exact, case-sensitive; any other text answers false, type untouched, no message.
bool parseWeaponType(std::string_view name, WeaponType& type);

} // namespace vx
