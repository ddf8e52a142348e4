#include "world/UnitBuff.h"

namespace vx {

void UnitBuff::bindFields(ObjectBinder<UnitBuff>& b)
{
    b.bind("name", &UnitBuff::name)
        .bind("image", &UnitBuff::image)
        .bind("transitory", &UnitBuff::transitory)
        .bind("timeToLive", &UnitBuff::timeToLive);
}

std::shared_ptr<UnitBuff> UnitBuff::cloneBuff() const
{
    return std::shared_ptr<UnitBuff>(static_cast<UnitBuff*>(clone().release()));
}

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
