/*
 * Blends and stores the pose of a single bone. The rotation goes through Bone's own reader and
 * writer, so it has the same stored form in both places, while the two vectors are handled here.
 */
#include "graphics/KeyframeBone.h"

#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"
#include "brask/math/Geometry.h"
#include "graphics/Bone.h"

namespace vx {

VX_REGISTER_PERSISTABLE(KeyframeBone)

KeyframeBone KeyframeBone::blend(const KeyframeBone& a, const KeyframeBone& b, float t)
{
    KeyframeBone out;
    out.rotation = quaternionSlerp(a.rotation, b.rotation, t);
    // A component going from 2 to 6 at t = 0.25 gives 3. Unlike the keys' own values, a t outside
    // 0 to 1 extrapolates.
    out.translation = a.translation + (b.translation - a.translation) * t;
    out.scale = a.scale + (b.scale - a.scale) * t;
    return out;
}

bool KeyframeBone::preRestore()
{
    // A key left out of the text leaves its field untouched, so these are the values it ends up
    // with.
    rotation = Quaternion();
    translation = Vector3();
    scale = Vector3(1.0f, 1.0f, 1.0f);
    return true;
}

bool KeyframeBone::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("rotation");
    Bone::writeRotation(writer, rotation);
    writer.writeKey("translation");
    writer.writeVec3(translation, true);
    writer.writeKey("scale");
    writer.writeVec3(scale, true);
    return true;
}

bool KeyframeBone::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    if (key == "rotation")
        return Bone::readRotation(reader, rotation);
    if (key == "translation")
        return reader.readVec3(translation, end, true) && !end;
    if (key == "scale")
        return reader.readVec3(scale, end, true) && !end;
    // An unknown key is reported through the flag and is not a failure in itself.
    unknownKey = true;
    return true;
}

} // namespace vx
