#pragma once

#include "brask/io/Persistable.h"
#include "brask/math/Vector2.h"
#include "brask/math/Vector3.h"

#include <array>
#include <string>

namespace vx {

class HexTerrain;

// Keeps a unit on the ground: samples the terrain at three points on a circle around the unit
// and gives the unit's height (their mean) and, when asked to, its tilt along the slope.
//
// Text form: "radius" (float), "orientToTerrain" (bool), "isAir" (bool: heights from every
// drawable of the terrain).
class TerrainFollower : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(TerrainFollower)

public:
    TerrainFollower() { setRadius(2.0f); }

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    bool onRestored() override;

    void setRadius(float value);
    // The ground under the unit at `point` (x, z) heading `heading`: position (x, mean height,
    // z) and rotation (heading, pitch, roll). Always true.
    bool follow(HexTerrain& terrain, float heading, const Vector2& point, Vector3& position, Vector3& rotation) const;

    float radius = 2.0f;
    bool orientToTerrain = true;
    bool isAir = false;
    // (x, z) offsets of the three samples at heading 0.
    std::array<Vector2, 3> sampleOffsets;
};

} // namespace vx
