#pragma once

#include <array>
#include <cstdint>

namespace vx {

// A hex of the map in axial coordinates. Directions 0 to 5 run clockwise in the world plane,
// starting at 60 degrees: (0,+1), (+1,+1), (+1,0), (0,-1), (-1,-1), (-1,0). Every direction table
// of the world model uses this numbering.
class HexCoord {
public:
    static constexpr int directionCount = 6;
    struct Offset {
        int32_t dx;
        int32_t dy;
    };
    static constexpr std::array<Offset, directionCount> offsets{
        {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}}};

    HexCoord() = default;
    HexCoord(int32_t x, int32_t y) : x(x), y(y) {}

    // Number of steps between two hexes. Worked out in 64 bits so that coordinates read from
    // outside cannot overflow; a distance beyond the int range is reported as INT32_MAX.
    static int distance(const HexCoord& a, const HexCoord& b);
    // True when `to` is a neighbour of `from`; direction then holds d with to = from + offset(d).
    // Otherwise false and direction untouched (also for from == to).
    static bool directionTo(const HexCoord& from, const HexCoord& to, int& direction);
    static constexpr int opposite(int direction) { return (direction + 3) % directionCount; }

    // The neighbour in direction 0 to 5.
    HexCoord neighbour(int direction) const;

    friend bool operator==(const HexCoord& a, const HexCoord& b) { return a.x == b.x && a.y == b.y; }
    // Key order of every map and set of hexes: by x, then by y.
    friend bool operator<(const HexCoord& a, const HexCoord& b)
    {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    }

    int32_t x = 0;
    int32_t y = 0;
};

} // namespace vx
