#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/io/Persistable.h"
#include "brask/math/Vector2i.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace vx {

// A hex of the map in axial coordinates. Directions 0 to 5 run clockwise in the world plane,
// starting at 60 degrees: (0,+1), (+1,+1), (+1,0), (0,-1), (-1,-1), (-1,0). Every direction table
// of the world model uses this numbering.
//
// Persistent under the key "hex" (a vec2i); the saved position follows the live one before every
// write and restore, so a text without "hex" keeps the position.
class HexCoord final : public Persistable {
    VX_PERSISTABLE(HexCoord)
public:
    static constexpr int directionCount = 6;
    struct Offset {
        int32_t dx;
        int32_t dy;
    };
    static constexpr std::array<Offset, directionCount> offsets{
        {{0, 1}, {1, 1}, {1, 0}, {0, -1}, {-1, -1}, {-1, 0}}};

    template <BinderOf<HexCoord> Binder>
    static void bindFields(Binder& b) { b.bind("hex", &HexCoord::savedPosition); }

    HexCoord() = default;
    HexCoord(int32_t x, int32_t y) : x(x), y(y) {}

    bool preWrite() override
    {
        savedPosition = {x, y};
        return true;
    }
    bool preRestore() override;
    bool onRestored() override;

    // Number of steps between two hexes. Worked out in 64 bits so that coordinates read from
    // outside cannot overflow; a distance beyond the int range is reported as INT32_MAX.
    static int distance(const HexCoord& a, const HexCoord& b) { return distance(a.x, a.y, b.x, b.y); }
    // The same between the hexes (ax, ay) and (bx, by), for callers that keep plain coordinates.
    // Inline: the rules and the player views ask it for many pairs of units.
    static int distance(int32_t ax, int32_t ay, int32_t bx, int32_t by)
    {
        const int64_t dx = int64_t{ax} - bx;
        const int64_t dy = int64_t{ay} - by;
        const int64_t d = (std::llabs(dx) + std::llabs(dy) + std::llabs(dx - dy)) / 2;
        constexpr int64_t limit = std::numeric_limits<int32_t>::max();
        return static_cast<int>(d < limit ? d : limit);
    }
    // True when `to` is a neighbour of `from`; direction then holds d with to = from + offset(d).
    // Otherwise false and direction untouched (also for from == to). Inline: every step of every
    // unit asks it.
    static bool directionTo(const HexCoord& from, const HexCoord& to, int& direction)
    {
        const int64_t dx = int64_t{to.x} - from.x;
        const int64_t dy = int64_t{to.y} - from.y;
        for (int d = 0; d < directionCount; ++d) {
            if (offsets[static_cast<size_t>(d)].dx == dx && offsets[static_cast<size_t>(d)].dy == dy) {
                direction = d;
                return true;
            }
        }
        return false;
    }
    static constexpr int opposite(int direction) { return (direction + 3) % directionCount; }

    // The neighbour in direction 0 to 5 (other numbers count modulo 6).
    HexCoord neighbour(int direction) const;

    friend bool operator==(const HexCoord& a, const HexCoord& b) { return a.x == b.x && a.y == b.y; }
    // Key order of every map and set of hexes: by x, then by y.
    friend bool operator<(const HexCoord& a, const HexCoord& b)
    {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    }

    // Paths hold hexes by the thousand: each is written in one step, and a path's plain hexes all
    // at once (see BinderSupport::writeItems).
    bool writeWhole(ScopedWriter& writer) override;
    static constexpr const char* wholeVec2iKey = "hex";
    // The saved position, for a hex that is not defined: a defined hex writes its keys only where
    // they differ from its definition, the binder's way.
    bool wholeVec2i(Vector2i& vector) const
    {
        if (isDefined())
            return false;
        vector = savedPosition;
        return true;
    }
    // Paths hold hexes by the thousand: as many as follow one another in the writer's form are read
    // in one step and appended to hexes, each as its bound restore leaves it. True when the "}" that
    // closes the enclosing array followed and was read too, as reading a hex would have met it.
    // Nothing is read where the reader has no such run.
    static bool restoreRun(ScopedReader& reader, std::vector<HexCoord>& hexes);

    Vector2i savedPosition;
    int32_t x = 0;
    int32_t y = 0;

protected:
    // Paths hold hexes by the thousand: each is read in one step where it can be.
    bool restoreWhole(ScopedReader& reader) override;
};

} // namespace vx
