/*
 * Turns three ground heights into a pose for a unit. setRadius prepares the sample triangle;
 * follow rotates it to the heading and reads the terrain, leaving the follower unchanged. The
 * offsets derive from the radius and are not written out, so a change of radius has to go through
 * setRadius, as onRestored does after reading.
 */
#include "game/TerrainFollower.h"

#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"
#include "game/HexTerrain.h"

#include <algorithm>
#include <cmath>

namespace vx {

VX_REGISTER_PERSISTABLE(TerrainFollower)

namespace {

constexpr float degrees = 3.14159265358979f / 180.0f;

} // namespace

bool TerrainFollower::write(ScopedWriter& writer, bool, bool omitLabel)
{
    {
        // The inner block destroys the scope before isGood is asked, so a failure while closing it
        // is reported too.
        WriterScope scope(writer, *this, omitLabel);
        writer.writeKey("radius");
        writer.writeFloat(radius, true);
        writer.writeKey("orientToTerrain");
        writer.writeBool(orientToTerrain, true);
        writer.writeKey("isAir");
        writer.writeBool(isAir, true);
    }
    return writer.isGood();
}

// An unknown key is no failure: it raises unknownKey and returns true. False means that a value
// could not be read or the end came first.
bool TerrainFollower::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    if (key == "radius")
        return reader.readFloat(radius, end, true) && !end;
    if (key == "orientToTerrain")
        return reader.readBool(orientToTerrain, end, true) && !end;
    if (key == "isAir")
        return reader.readBool(isAir, end, true) && !end;
    unknownKey = true;
    return true;
}

bool TerrainFollower::onRestored()
{
    setRadius(radius);
    return true;
}

void TerrainFollower::setRadius(float value)
{
    radius = value;
    // One ahead, two behind to the sides: a triangle around the centre.
    sampleOffsets[0] = {0.0f, radius};
    // Radius 2 gives (0, 2), (-1.73, -1) and (1.73, -1). They sum to zero, so on an even slope the
    // mean of the three heights is the height at the centre.
    sampleOffsets[1] = {radius * std::cos(210.0f * degrees), radius * std::sin(210.0f * degrees)};
    sampleOffsets[2] = {radius * std::cos(-30.0f * degrees), radius * std::sin(-30.0f * degrees)};
}

bool TerrainFollower::follow(HexTerrain& terrain, float heading, const Vector2& point, Vector3& position,
                             Vector3& rotation) const
{
    const float s = std::sin(heading);
    const float c = std::cos(heading);
    std::array<Vector3, 3> samples;
    float sum = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i) {
        const Vector2& o = sampleOffsets[i];
        const Vector2 at{point.x + o.x * c - o.y * s, point.y + o.x * s + o.y * c};
        const float height = terrain.groundHeight(at, isAir);
        samples[i] = {at.x, height, at.y};
        sum += height;
    }
    position = {point.x, sum / 3.0f, point.y};
    rotation = {heading, 0.0f, 0.0f};
    if (orientToTerrain) {
        // With radius 0 the samples coincide: the normal stays zero and so does the tilt.
        const Vector3 n = cross(samples[1] - samples[0], samples[2] - samples[0]).normalized();
        // Rounding can push the sum slightly past 1, where asin would give NaN; the clamp prevents
        // that.
        rotation.y = std::asin(std::clamp(s * n.x + c * n.z, -1.0f, 1.0f));
        rotation.z = std::asin(std::clamp(-c * n.x + s * n.z, -1.0f, 1.0f));
    }
    return true;
}

} // namespace vx
