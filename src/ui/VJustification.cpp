/*
 * Converts vertical placements to their names and back through one table, so a written name parses
 * to the same value.
 */
#include "ui/VJustification.h"

#include "brask/io/EnumNames.h"

namespace vx {

namespace {
// A new enumerator needs a row here; without one it is written as "none".
constexpr std::array<EnumName<VJustification>, 5> vJustificationNames{{
    {VJustification::none, "none"},
    {VJustification::top, "top"},
    {VJustification::center, "center"},
    {VJustification::visualCenter, "visualCenter"},
    {VJustification::bottom, "bottom"},
}};
} // namespace

std::string vjustificationName(VJustification value)
{
    return enumName(vJustificationNames, value, "none");
}

bool parseVJustification(const std::string& name, VJustification& value)
{
    return parseEnumName(vJustificationNames, name, value);
}

} // namespace vx
