/*
 * Converts UnitAi values to text and back through one table shared by both directions.
 */
#include "world/UnitAi.h"

#include "brask/io/EnumNames.h"

#include <array>

namespace vx {

namespace {
constexpr std::array<EnumName<UnitAi>, 5> unitAiNames{{
    {UnitAi::None, "none"},
    {UnitAi::CaptureResources, "captureResources"},
    {UnitAi::CaptureControlPoints, "captureControlPoints"},
    {UnitAi::PursueAny, "pursueAny"},
    {UnitAi::PursueMarked, "pursueMarked"},
}};
}

std::string unitAiName(UnitAi value)
{
    // The fallback "unknown" is not in the table, so parseUnitAi rejects it.
    return enumName(unitAiNames, value, "unknown");
}

bool parseUnitAi(std::string_view name, UnitAi& value)
{
    if (parseEnumName(unitAiNames, name, value))
        return true;
    // Alias accepted on reading only: unitAiName turns the result into "pursueMarked".
    if (name == "pursueAiTarget") {
        value = UnitAi::PursueMarked;
        return true;
    }
    return false;
}

} // namespace vx
