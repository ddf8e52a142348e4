#include "world/UnitBuff.h"

namespace vx {

bool UnitBuff::tickTimeToLive()
{
    if (!transitory)
        return false;
    // A count stored at the bottom of the range stays there instead of wrapping to a long life.
    if (timeToLive > INT32_MIN)
        --timeToLive;
    return timeToLive <= 0;
}

std::string UnitBuff::text() const
{
    return name + ":" + std::to_string(timeToLive);
}

} // namespace vx
