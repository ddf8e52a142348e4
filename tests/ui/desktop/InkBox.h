#pragma once

// Where text ink is in a picture, for the drawing tests of fonts and text controls.
#include "graphics/Image.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace vx::test {

// The box of the pixels a test picks.
struct InkBox {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
    int count = 0;
    bool empty() const { return count == 0; }
    int centreX2() const { return left + right + 1; }
};

template <typename Pick>
InkBox inkOf(const Image& picture, Pick pick)
{
    InkBox box;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (pick(picture.at(x, y))) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
                ++box.count;
            }
    return box;
}

// How far below the box's top its widest row of picked pixels lies (the first of equals).
template <typename Pick>
int widestRowOffset(const Image& picture, const InkBox& box, Pick pick)
{
    int widestRow = box.top;
    int widest = 0;
    for (int y = box.top; y <= box.bottom; ++y) {
        int row = 0;
        for (int x = 0; x < picture.width; ++x)
            row += pick(picture.at(x, y)) ? 1 : 0;
        if (row > widest) {
            widest = row;
            widestRow = y;
        }
    }
    return widestRow - box.top;
}

// Covered enough to count as ink on a transparent texture.
inline bool inked(uint32_t argb)
{
    return (argb >> 24) > 0x40;
}

} // namespace vx::test
