#pragma once

#include "brask/io/Persistable.h"
#include "graphics/KeyframeBone.h"

#include <array>
#include <string>

namespace vx {

class Boneyard;

// The pose of a skeleton at one frame: a fixed table of bone poses indexed by bone id with a
// flag for the bones that take part, so that blending needs no look-ups.
//
// Text form: "bones", an array of pairs "id" = int, "bone" = KeyframeBone object, present bones
// only, in increasing id.
class Keyframe : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(Keyframe)

    static constexpr int boneSlots = 256;

    static constexpr bool validId(int id) { return id >= 0 && id < boneSlots; }

    // out holds exactly the bones present in both a and b, each blended at t.
    static void blend(const Keyframe& a, const Keyframe& b, float t, Keyframe& out);
    // Empties the pose, then stores the local matrix of every present bone in its slot.
    void toPose(Boneyard& pose) const;

    bool isPresent(int id) const { return validId(id) && present_[static_cast<size_t>(id)]; }
    // The pose of bone id; only meaningful while the bone is present.
    const KeyframeBone& bone(int id) const { return bones_[static_cast<size_t>(id)]; }
    // Makes bone id present with that pose; false for an id without a slot.
    bool setBone(int id, const KeyframeBone& bone);
    void removeBone(int id);
    void clear() { present_.fill(false); }

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    // Refuses ids without a slot.
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

private:
    std::array<KeyframeBone, boneSlots> bones_;
    std::array<bool, boneSlots> present_{};
};

} // namespace vx
