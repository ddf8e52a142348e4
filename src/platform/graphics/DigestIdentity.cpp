#include "platform/graphics/DigestIdentity.h"

#include <atomic>

namespace vx::platform {

uint64_t DigestIdentity::next()
{
    // The one counter of the process: 64 bits are never used up.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace vx::platform
