#include "world/UnitType.h"

#include "brask/Trace.h"

#include <array>

namespace vx {

namespace {
constexpr std::array<std::string_view, 4> unitTypeNames{"ground", "air", "infantry", "building"};
}

std::string unitTypeName(UnitType type)
{
    const auto v = static_cast<int32_t>(type);
    return v >= 0 && v < static_cast<int32_t>(unitTypeNames.size())
        ? std::string(unitTypeNames[static_cast<size_t>(v)])
        : std::string("unknown");
}

bool parseUnitType(std::string_view name, UnitType& type)
{
    for (size_t i = 0; i < unitTypeNames.size(); ++i) {
        if (unitTypeNames[i] == name) {
            type = static_cast<UnitType>(i);
            return true;
        }
    }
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
    return false;
}

} // namespace vx
