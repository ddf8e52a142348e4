#pragma once

#include <compare>
#include <string>

namespace vx {

// What makes one device font: ordered by size, then face byte by byte (letter case counts:
// "Arial" and "arial" are two keys), then weight, plain first.
struct FontKey {
    std::string face;
    bool bold = false;
    int size = 0;

    bool operator<(const FontKey& other) const
    {
        if (size != other.size)
            return size < other.size;
        if (const int c = face.compare(other.face); c != 0)
            return c < 0;
        return bold < other.bold;
    }
    bool operator==(const FontKey&) const = default;
};

} // namespace vx
