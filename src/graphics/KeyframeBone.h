#pragma once

#include "brask/io/Persistable.h"
#include "brask/math/Quaternion.h"
#include "brask/math/Vector3.h"

#include <string>

namespace vx {

// One bone's pose in a keyframe. Starts from the identity pose, so that a text that leaves out
// "translation" or "scale" means no offset and unit scale.
//
// Text form: "rotation" (vec4: axis, then the angle in radians, as for Bone), "translation",
// "scale".
class KeyframeBone : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(KeyframeBone)

    // Rotation by spherical interpolation, translation and scale linearly; t <= 0 gives a's
    // rotation, t >= 1 b's.
    static KeyframeBone blend(const KeyframeBone& a, const KeyframeBone& b, float t);

    bool preRestore() override;
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    Quaternion rotation;
    Vector3 translation;
    Vector3 scale{1.0f, 1.0f, 1.0f};
};

} // namespace vx
