#pragma once

#include <cstddef>

namespace vx {

// The windows' pictures held by their shared materials: one not drawn between two calls (its
// dialog closed, its page left) is let go, and read again from the archive if a window shows it
// later. For the moments after a change of screen or state, not for every frame.
class InterfacePictures {
public:
    // Returns how many pictures went from the texture library.
    static size_t letGoUndrawn();
};

} // namespace vx
