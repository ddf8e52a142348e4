#pragma once

// Where the game's camera shows a hex of the map on the screen, for tests that click the map as
// the player does.

#include "brask/Camera.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "ui/ScreenRect.h"
#include "world/HexCoord.h"
#include "world/HexTransform.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace vx::test {

// The screen point of the hex's centre at ground level 0, when it lies well inside the screen.
inline std::optional<std::pair<int, int>> screenPixelOfHex(const HexCoord& hex)
{
    const auto terrain = std::dynamic_pointer_cast<HexTerrain>(World::instance()->terrain);
    if (!terrain || !currentCamera)
        return std::nullopt;
    const Vector2 c = terrain->transform.hexToWorld(hex);
    const Vector3 ndc = currentCamera->project({c.x, 0.0f, c.y});
    if (std::abs(ndc.x) > 0.9f || std::abs(ndc.y) > 0.9f)
        return std::nullopt;
    const platform::Rect& s = ScreenRect::instance()->rect();
    return std::pair{s.left + static_cast<int>(std::lround((ndc.x + 1.0f) * 0.5f * static_cast<float>(s.width()))),
        s.top + static_cast<int>(std::lround((1.0f - ndc.y) * 0.5f * static_cast<float>(s.height())))};
}

} // namespace vx::test
