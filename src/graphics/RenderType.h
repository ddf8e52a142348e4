#pragma once

#include <string>

namespace vx {

// The layers of a frame, drawn in this order.
enum RenderType : int {
    RenderTerrain = 0,
    RenderShadow = 1,
    RenderPath = 2,
    RenderMarker = 3,
    RenderNormal = 4,
    RenderWater = 5,
    RenderUi = 6,
};

// "terrain", "shadow", "path", "marker", "normal", "water", "ui"; false for other numbers.
bool renderTypeToString(int type, std::string& name);
// Exact, case-sensitive; false for other names.
bool renderTypeFromString(const std::string& name, int& type);

} // namespace vx
