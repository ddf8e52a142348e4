/*
 * Converts between layer numbers and names through one table, where a name's position is its
 * number, so the table must keep the order of the enum.
 */
#include "graphics/RenderType.h"

#include <array>

namespace vx {

namespace {
constexpr std::array<const char*, 7> renderTypeNames = {"terrain", "shadow", "path", "marker", "normal", "water", "ui"};
} // namespace

bool renderTypeToString(int type, std::string& name)
{
    // On false the output keeps its old value, here and in the reverse lookup.
    if (type < 0 || type >= static_cast<int>(renderTypeNames.size()))
        return false;
    name = renderTypeNames[type];
    return true;
}

bool renderTypeFromString(const std::string& name, int& type)
{
    for (size_t i = 0; i < renderTypeNames.size(); ++i) {
        if (name == renderTypeNames[i]) {
            type = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

} // namespace vx
