#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// What a unit is, for damage tables, targeting and capture.
enum class UnitType : int32_t {
    Ground = 0,
    Air = 1,
    Infantry = 2,
    Building = 3,
};

// "ground", "air", "infantry", "building"; "unknown" for any other value.
std::string unitTypeName(UnitType type);
// Exact, case-sensitive match; any other text traces "unknown unit type string %s" and answers
// false with type untouched.
bool parseUnitType(std::string_view name, UnitType& type);
// Whether a rule that accepts these kinds of unit accepts a unit of the type.
bool acceptsUnitType(UnitType type, bool air, bool ground, bool infantry, bool building);

} // namespace vx
