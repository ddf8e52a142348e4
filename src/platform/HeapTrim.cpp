#include "platform/HeapTrim.h"

#include <malloc.h>

namespace vx::platform {

namespace {

constexpr int mappedBlockBytes = 256 * 1024;

} // namespace

void HeapTrim::configure()
{
    mallopt(M_MMAP_THRESHOLD, mappedBlockBytes);
}

void HeapTrim::release()
{
    malloc_trim(0);
}

} // namespace vx::platform
