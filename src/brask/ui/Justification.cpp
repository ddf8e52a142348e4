#include "brask/ui/Justification.h"

#include <array>
#include <utility>

namespace vx {

namespace {
constexpr std::array<std::pair<Justification, const char*>, 4> names{{
    {Justification::none, "none"},
    {Justification::left, "left"},
    {Justification::center, "center"},
    {Justification::right, "right"},
}};
} // namespace

std::string justificationName(Justification value)
{
    for (const auto& [v, name] : names)
        if (v == value)
            return name;
    return "unknown";
}

bool parseJustification(const std::string& name, Justification& value)
{
    for (const auto& [v, text] : names) {
        if (name == text) {
            value = v;
            return true;
        }
    }
    return false;
}

} // namespace vx
