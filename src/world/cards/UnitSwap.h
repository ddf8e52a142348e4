#pragma once

#include <memory>

namespace vx {

class HexState;
class Unit;

// A unit that takes the hex of another unit leaving play (a replacement, a transport the unit
// boards), all or nothing: when the newcomer cannot be put down, the leaving unit is put back
// where it stood, so no unit is ever lost between the two. Callers ask HexState::canInsertUnit
// first; the put-back covers what that cannot foresee (a display that cannot be made).
class UnitSwap {
public:
    // Takes the leaving unit out of play and inserts the newcomer on its hex, facing direction 3.
    // False when the insertion failed; the leaving unit is then back in play at its place in the
    // unit list, with its orientation.
    static bool swap(HexState& state, const std::shared_ptr<Unit>& leaving, const std::shared_ptr<Unit>& newcomer);
};

} // namespace vx
