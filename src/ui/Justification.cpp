/*
 * Converts Justification values to and from words through one shared table, so both directions
 * agree; a value without a row is named "unknown" and cannot be parsed.
 */
#include "ui/Justification.h"

#include "brask/io/EnumNames.h"

namespace vx {

namespace {
constexpr std::array<EnumName<Justification>, 4> justificationNames{{
    {Justification::none, "none"},
    {Justification::left, "left"},
    {Justification::center, "center"},
    {Justification::right, "right"},
}};
} // namespace

std::string justificationName(Justification value)
{
    return enumName(justificationNames, value, "unknown");
}

bool parseJustification(const std::string& name, Justification& value)
{
    return parseEnumName(justificationNames, name, value);
}

} // namespace vx
