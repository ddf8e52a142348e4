#include "world/MapHex.h"

namespace vx {

int MapHex::tileEdge(int direction) const
{
    const int turn = orientation % 6;
    return ((direction % 6 - turn) % 6 + 12) % 6;
}

} // namespace vx
