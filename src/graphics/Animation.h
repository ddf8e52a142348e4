#pragma once

#include "brask/io/Persistable.h"
#include "graphics/KeyframeEntry.h"

#include <string>
#include <vector>

namespace vx {

class Boneyard;

// A keyframed skeletal animation: framecount frames at 30 a second and keyframes in increasing
// frame order. Looping and stopping belong to the animation controller.
//
// Text form: "framecount" (int, not negative), "looping" (bool), "keyframes" (an array of pairs
// "frame" = int, "keyframe" = Keyframe object).
class Animation : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(Animation)

    static constexpr float framesPerSecond = 30.0f;

    // Fills pose with the local matrices of the bones animated at `seconds`. Between two
    // keyframes the pose is blended from both; after the last keyframe it eases back towards the
    // first, reaching it one frame after framecount; beyond that the time wraps. Before the
    // first keyframe its pose holds. False, with the pose untouched, without keyframes.
    bool sample(float seconds, Boneyard& pose) const;

    // The length in seconds.
    float duration() const { return static_cast<float>(framecount) / framesPerSecond; }

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    // Refuses a negative framecount.
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    bool looping = false;
    int framecount = 0;
    std::vector<KeyframeEntry> keyframes;
};

} // namespace vx
