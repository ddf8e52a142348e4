/*
 * Registers NullOrder, whose apply reports success untouched, since false would fail the turn.
 */
#include "world/NullOrder.h"

namespace vx {

VX_DEFINE_PERSISTABLE(NullOrder)
VX_REGISTER_PERSISTABLE(NullOrder)

bool NullOrder::apply(uint32_t, HexState&, UnitIdMap&, PlaybackEvents&, KillList&, uint32_t&)
{
    return true;
}

} // namespace vx
