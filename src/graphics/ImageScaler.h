#pragma once

#include "graphics/Image.h"

namespace vx {

// The resampling a texture needs: stretching to the sides the device takes, and each smaller
// level of the mip chain.
class ImageScaler {
public:
    // The image stretched to width x height, filtered between the nearest four pixels (a tent
    // filter: textures only grow to the next power of two). Sides equal to the image's copy it.
    static Image stretch(const Image& image, int width, int height);
    // The next level of a mip chain: every 2 x 2 block (2 x 1 or 1 x 2 once a side is 1) averaged
    // channel by channel, rounded to nearest.
    static Image halve(const Image& image);
    // The smallest power of two at or above the side.
    static int nextPowerOfTwo(int side);
};

} // namespace vx
