#include "platform/graphics/MemoryTexture.h"

#include <algorithm>

namespace vx::platform {

int MemoryTexture::levelSize(int size, int level) { return std::max(1, size >> level); }

MemoryTexture::MemoryTexture(int width, int height, int levels, uint32_t usage, PixelFormat format, Pool pool)
    : desc_{format, usage, pool, width, height}
{
    if (levels <= 0) {
        levels = 1;
        while (levelSize(width, levels - 1) > 1 || levelSize(height, levels - 1) > 1)
            ++levels;
    }
    for (int i = 0; i < levels; ++i)
        levels_.emplace_back(static_cast<size_t>(levelSize(width, i)) * levelSize(height, i) * bytesPerPixel(format), 0);
}

GraphicsResult MemoryTexture::levelDesc(int level, TextureDesc& desc) const
{
    if (level < 0 || level >= levelCount())
        return GraphicsResult::InvalidCall;
    desc = desc_;
    desc.width = levelSize(desc_.width, level);
    desc.height = levelSize(desc_.height, level);
    return GraphicsResult::Ok;
}

GraphicsResult MemoryTexture::lockRect(int level, LockedRect& locked, uint32_t flags)
{
    if (level < 0 || level >= levelCount() || lockedLevel_ >= 0)
        return GraphicsResult::InvalidCall;
    lockedLevel_ = level;
    lockedReadOnly_ = (flags & LockFlags::ReadOnly) != 0;
    locked.pitch = levelSize(desc_.width, level) * bytesPerPixel(desc_.format);
    locked.bits = levels_[level].data();
    return GraphicsResult::Ok;
}

GraphicsResult MemoryTexture::unlockRect(int level)
{
    if (level < 0 || level != lockedLevel_)
        return GraphicsResult::InvalidCall;
    lockedLevel_ = -1;
    if (!lockedReadOnly_)
        written(level);
    return GraphicsResult::Ok;
}

} // namespace vx::platform
