#pragma once

#include "brask/io/Persistable.h"
#include "brask/math/Matrix43.h"
#include "brask/math/Quaternion.h"
#include "brask/math/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// One bone of a model's skeleton: its rest pose relative to its parent and its children.
// Every per-bone table is indexed by the id, so a bone read from text must have an id with a
// slot in the Boneyard (0 to 1023).
//
// Text form: "id", "name", "rotation" (vec4: axis, then the angle in radians), "translation",
// "scale", "children" (an array of entries "bone" = a Bone object or a defined one).
class Bone : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(Bone)

    // The local transform of a pose: scale, then rotation, then translation (row vectors). The
    // rotation goes through the Euler angles of the quaternion, as the stored models expect.
    static Matrix43 localMatrix(const Quaternion& rotation, const Vector3& translation, const Vector3& scale);
    Matrix43 localMatrix() const { return localMatrix(rotation, translation, scale); }

    // Depth-first search of the descendants (each child, then its own descendants, before the
    // next child); the bone itself is not tested. out is untouched when nothing matches.
    bool findById(int id, std::shared_ptr<Bone>& out) const;
    bool findByName(const std::string& name, std::shared_ptr<Bone>& out) const;

    // Rest pose and inverse bind matrix back to their defaults; name, id and children stay.
    void reset();

    // Depth-first search of the bones and their descendants: each bone, then its own
    // descendants, before the next bone. out is untouched when nothing matches.
    template <class Match>
    static bool findIn(const std::vector<std::shared_ptr<Bone>>& bones, const Match& match, std::shared_ptr<Bone>& out)
    {
        for (const auto& bone : bones) {
            if (!bone)
                continue;
            if (match(*bone)) {
                out = bone;
                return true;
            }
            if (findIn(bone->children, match, out))
                return true;
        }
        return false;
    }

    // A list of bones as an array of entries "bone" = Bone object (or a defined one). Reading
    // empties the list first.
    static bool readBones(ScopedReader& reader, std::vector<std::shared_ptr<Bone>>& bones);
    static void writeBones(ScopedWriter& writer, const std::vector<std::shared_ptr<Bone>>& bones);

    // A rotation as "vec4(axis x, axis y, axis z, angle)". Reading normalises the axis; a zero
    // axis reads as no rotation.
    static bool readRotation(ScopedReader& reader, Quaternion& rotation);
    static void writeRotation(ScopedWriter& writer, const Quaternion& rotation);

    bool preRestore() override;
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    // Refuses an id without a Boneyard slot, and a child that is not a Bone.
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    std::string name;
    int id = 0;
    Quaternion rotation;
    Vector3 translation;
    Vector3 scale{1.0f, 1.0f, 1.0f};
    // Inverse of the rest-pose world matrix; made by the animation controller, never stored.
    Matrix43 inverseBind;
    // Copies of a bone share these.
    std::vector<std::shared_ptr<Bone>> children;
};

} // namespace vx
