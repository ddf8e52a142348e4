#pragma once

#include "graphics/Keyframe.h"

namespace vx {

// A keyframe of an animation and the frame it stands at (30 frames a second).
struct KeyframeEntry {
    int frame = 0;
    Keyframe keyframe;
};

} // namespace vx
