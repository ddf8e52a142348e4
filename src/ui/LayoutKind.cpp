/*
 * Converts layout kinds to and from their names through one shared table.
 */
#include "ui/LayoutKind.h"

#include "brask/io/EnumNames.h"

namespace vx {

namespace {
// A new kind needs an entry here and a larger array size, or it is written as "unknown".
constexpr std::array<EnumName<LayoutKind>, 4> layoutKindNames{{
    {LayoutKind::none, "none"},
    {LayoutKind::tile, "tile"},
    {LayoutKind::horizontal, "horizontal"},
    {LayoutKind::vertical, "vertical"},
}};
} // namespace

std::string layoutToString(LayoutKind value)
{
    return enumName(layoutKindNames, value, "unknown");
}

bool layoutFromString(const std::string& name, LayoutKind& value)
{
    return parseEnumName(layoutKindNames, name, value);
}

} // namespace vx
