#include "world/cards/ArtilleryDesc.h"

#include "brask/Trace.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ArtilleryDesc)

bool ArtilleryDesc::onRestored()
{
    if (!CardDesc::onRestored())
        return false;
    if (high < low) {
        // The draw takes the base modulo high - low + 1: an upside-down range has no meaning.
        Trace::print("artillery card %s: high %d below low %d", cardName.c_str(), high, low);
        return false;
    }
    return true;
}

} // namespace vx
