#include "platform/ManualClock.h"

namespace vx::platform {

// The wall clock runs with the counter from the epoch it was given.
WallTime ManualClock::wallClock()
{
    const uint64_t total = static_cast<uint64_t>(epoch_.microseconds) + now_;
    return WallTime{epoch_.seconds + static_cast<int64_t>(total / 1000000), static_cast<int32_t>(total % 1000000)};
}

} // namespace vx::platform
