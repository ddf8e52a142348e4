#include "world/PlaybackEvent.h"

namespace vx {

bool PlaybackEvent::canApply(int32_t now, HexState&, bool& error)
{
    error = false;
    return now >= tick;
}

bool PlaybackEvent::apply(HexState&)
{
    return false;
}

bool PlaybackEvent::addToView(int32_t, uint32_t, HexState&, PlaybackEventList&)
{
    return false;
}

} // namespace vx
