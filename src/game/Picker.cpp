/*
 * Builds a world-space ray from a window position and tests it against the terrain and the game
 * objects. Unit picking gathers ids in three passes, each skipping ids already listed: model hits,
 * units sharing a position with a listed one, then units on the hex under the ray. The order of
 * the result follows these passes.
 */
#include "game/Picker.h"

#include "brask/Camera.h"
#include "brask/math/Matrix44.h"
#include "game/GameObject.h"
#include "game/HexTerrain.h"
#include "game/PickPredicate.h"
#include "game/World.h"
#include "world/HexState.h"
#include "world/Unit.h"

#include <algorithm>

namespace vx {

namespace {

bool listed(const std::vector<int32_t>& ids, int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

bool Picker::pickRay(int32_t x, int32_t y, Vector3& origin, Vector3& direction) const
{
    if (x < screen_.left || x > screen_.right || y < screen_.top || y > screen_.bottom)
        return false;
    // A rectangle without width or height would divide by zero below.
    if (screen_.right == screen_.left || screen_.bottom == screen_.top)
        return false;
    const Matrix44& projection = camera_.projection();
    // Maps the pixel to -1..1, then undoes the projection's scale: with left 0 and right 800, x =
    // 600 gives 0.5 / m[0][0]. The y result is negated because window y grows downwards.
    const float px = (static_cast<float>(x - screen_.left) * 2.0f / static_cast<float>(screen_.right - screen_.left) - 1.0f) /
                     projection.m[0][0];
    const float py = -((static_cast<float>(y - screen_.top) * 2.0f / static_cast<float>(screen_.bottom - screen_.top) - 1.0f) /
                       projection.m[1][1]);
    const auto inverse = Matrix44::invert(camera_.view().toMatrix4x4());
    if (!inverse)
        return false;
    const auto& m = inverse->m;
    // Turns the view-space direction (px, py, 1) by the inverse view's first three rows; it is not
    // normalised. Row 3 is the camera's position.
    direction = {px * m[0][0] + py * m[1][0] + m[2][0], px * m[0][1] + py * m[1][1] + m[2][1],
                 px * m[0][2] + py * m[1][2] + m[2][2]};
    origin = {m[3][0], m[3][1], m[3][2]};
    return true;
}

bool Picker::pickHex(int32_t x, int32_t y, HexCoord& out) const
{
    Vector3 origin;
    Vector3 direction;
    if (!pickRay(x, y, origin, direction))
        return false;
    // The cast gives null for a missing terrain or one of another type, and the pick then fails.
    auto* terrain = dynamic_cast<HexTerrain*>(world_.terrain.get());
    return terrain && terrain->hexAtRay(origin, direction, out);
}

bool Picker::pickUnit(std::vector<int32_t>& out, int32_t x, int32_t y, const PickPredicate& predicate) const
{
    out.clear();
    Vector3 origin;
    Vector3 direction;
    if (world_.gameObjectsHidden || !pickRay(x, y, origin, direction))
        return false;
    std::vector<std::shared_ptr<GameObject>> hits;
    if (world_.pickObjects(origin, direction, hits)) {
        for (const auto& hit : hits) {
            if (!listed(out, hit->unitId) && predicate.accepts(hit->unitId))
                out.push_back(hit->unitId);
        }
        // Units stacked with a picked one (a transport and its load, a building and a unit).
        for (const auto& unit : state_.units) {
            if (listed(out, unit->id))
                continue;
            // Only accepted units are in `out`, so a hit the predicate refused brings in no
            // stacked units here.
            const bool stacked = std::any_of(state_.units.begin(), state_.units.end(), [&](const auto& other) {
                return other != unit && other->position == unit->position && listed(out, other->id);
            });
            if (stacked && predicate.accepts(unit->id))
                out.push_back(unit->id);
        }
    }
    HexCoord hex;
    // Runs even when the ray hit no model, so clicking the ground of a hex still finds its units.
    if (pickHex(x, y, hex)) {
        for (const auto& unit : state_.units) {
            if (unit->position == hex && !listed(out, unit->id) && predicate.accepts(unit->id))
                out.push_back(unit->id);
        }
    }
    return !out.empty();
}

} // namespace vx
