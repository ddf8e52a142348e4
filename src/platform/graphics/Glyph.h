#pragma once

#include <cstdint>
#include <vector>

namespace vx::platform {

// One character of a font at its size: metrics and its coverage bitmap (A8, 0 none .. 255 full,
// rows top to bottom, width bytes each).
struct Glyph {
    uint32_t index = 0;  // the face's glyph index; 0 when the face has no glyph for the character
    int advance = 0;     // pen movement in whole pixels
    int left = 0;        // from the pen to the bitmap's left column
    int top = 0;         // from the baseline up to the bitmap's top row
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

} // namespace vx::platform
