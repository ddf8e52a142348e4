/*
 * Looks up a fixed colour by its index.
 */
#include "ui/UiColorRgb.h"

#include <array>
#include <cstddef>

namespace vx {

bool uiColorRgb(int index, Vector3i& rgb)
{
    static constexpr std::array<Vector3i, 6> colours{{
        {255, 255, 255},
        {0, 0, 255},
        {255, 0, 0},
        {0, 255, 0},
        {0, 255, 255},
        {0, 0, 0},
    }};
    // Tested while still signed: as size_t a negative index would become a huge one.
    if (index < 0 || index >= static_cast<int>(colours.size()))
        return false;
    rgb = colours[static_cast<size_t>(index)];
    return true;
}

} // namespace vx
