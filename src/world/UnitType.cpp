/*
 * Converts unit types to and from their names and tests them against sets of accepted kinds. One
 * table serves both directions, so the names can't drift apart.
 */
#include "world/UnitType.h"

#include "brask/Trace.h"
#include "brask/io/EnumNames.h"

#include <array>

namespace vx {

namespace {
constexpr std::array<EnumName<UnitType>, 4> unitTypeNames{{
    {UnitType::Ground, "ground"},
    {UnitType::Air, "air"},
    {UnitType::Infantry, "infantry"},
    {UnitType::Building, "building"},
}};
}

std::string unitTypeName(UnitType type)
{
    return enumName(unitTypeNames, type, "unknown");
}

bool parseUnitType(std::string_view name, UnitType& type)
{
    if (parseEnumName(unitTypeNames, name, type))
        return true;
    // Copied to a std::string because a string_view need not end in the null that %s relies on.
    Trace::print("unknown unit type string %s", std::string(name).c_str());
    return false;
}

bool acceptsUnitType(UnitType type, bool air, bool ground, bool infantry, bool building)
{
    switch (type) {
    case UnitType::Air:
        return air;
    case UnitType::Ground:
        return ground;
    case UnitType::Infantry:
        return infantry;
    case UnitType::Building:
        return building;
    }
    // Reached only by a value outside the enum, which no rule accepts.
    return false;
}

} // namespace vx
