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

} // namespace vx
