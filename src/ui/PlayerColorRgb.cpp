/*
 * Turns a colour number into RGB through a fixed table.
 */
#include "ui/PlayerColorRgb.h"

#include <array>
#include <cstddef>

namespace vx {

Vector3i playerColorRgb(int index)
{
    static constexpr std::array<Vector3i, 6> colours{{
        {255, 255, 255},
        {0, 255, 0},
        {255, 0, 255},
        {255, 255, 0},
        {32, 32, 255},
        {255, 0, 0},
    }};
    // Both ends are tested while index is still signed; as size_t, -1 would become a huge index.
    if (index < 0 || index >= static_cast<int>(colours.size()))
        return {0, 0, 0};
    return colours[static_cast<size_t>(index)];
}

} // namespace vx
