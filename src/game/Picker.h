#pragma once

#include "brask/math/Vector3.h"
#include "platform/Rect.h"
#include "world/HexCoord.h"

#include <cstdint>
#include <vector>

namespace vx {

class Camera;
class HexState;
class PickPredicate;
class World;

// Turns a mouse position (window pixels) into the hex and the units under it, through the
// camera's pick ray, the world's game objects and the terrain, and the units of the state.
class Picker {
public:
    Picker(World& world, const Camera& camera, const HexState& state, const platform::Rect& screen)
        : world_(world), camera_(camera), state_(state), screen_(screen)
    {
    }

    // The camera's ray through the position; false outside the screen rectangle.
    bool pickRay(int32_t x, int32_t y, Vector3& origin, Vector3& direction) const;
    // The hex of the terrain under the position.
    bool pickHex(int32_t x, int32_t y, HexCoord& out) const;
    // Empties `out`, then lists, never twice, the units the predicate accepts: those whose models
    // the ray hits, the units stacked with them, and the units on the hex under the position.
    // Nothing while the world's game objects are hidden.
    bool pickUnit(std::vector<int32_t>& out, int32_t x, int32_t y, const PickPredicate& predicate) const;

private:
    World& world_;
    const Camera& camera_;
    const HexState& state_;
    platform::Rect screen_;
};

} // namespace vx
