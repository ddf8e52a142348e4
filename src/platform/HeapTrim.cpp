#include "platform/HeapTrim.h"

#include <malloc.h>

namespace vx::platform {

namespace {

constexpr int mappedBlockBytes = 256 * 1024;
// Free space at the heap's top kept for the next allocations rather than handed back on each
// free: a frame's driver buffers, freed at its end, would otherwise be given back and faulted in
// again every frame. release() still gives it all back when asked.
constexpr int keptTopBytes = 64 * 1024 * 1024;

} // namespace

void HeapTrim::configure()
{
    mallopt(M_MMAP_THRESHOLD, mappedBlockBytes);
    mallopt(M_TRIM_THRESHOLD, keptTopBytes);
}

void HeapTrim::release()
{
    malloc_trim(0);
}

} // namespace vx::platform
