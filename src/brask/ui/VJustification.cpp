#include "brask/ui/VJustification.h"

#include <array>
#include <utility>

namespace vx {

namespace {
constexpr std::array<std::pair<VJustification, const char*>, 5> names{{
    {VJustification::none, "none"},
    {VJustification::top, "top"},
    {VJustification::center, "center"},
    {VJustification::visualCenter, "visualCenter"},
    {VJustification::bottom, "bottom"},
}};
} // namespace

std::string vjustificationName(VJustification value)
{
    for (const auto& [v, name] : names)
        if (v == value)
            return name;
    return "none";
}

bool parseVJustification(const std::string& name, VJustification& value)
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
