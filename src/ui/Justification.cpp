#include "ui/Justification.h"

#include "brask/io/EnumNames.h"

namespace vx {

namespace {
constexpr std::array<EnumName<Justification>, 4> names{{
    {Justification::none, "none"},
    {Justification::left, "left"},
    {Justification::center, "center"},
    {Justification::right, "right"},
}};
} // namespace

std::string justificationName(Justification value)
{
    return enumName(names, value, "unknown");
}

bool parseJustification(const std::string& name, Justification& value)
{
    return parseEnumName(names, name, value);
}

} // namespace vx
