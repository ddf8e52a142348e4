/*
 * Holds each mip level as its own byte vector and lends out one level at a time. lockRect makes a
 * level's memory if it has none, and unlockRect passes a write on to the written hook. A subclass
 * can free a level with dropLevel, after which the next lock refills it through readBack.
 */
#include "platform/graphics/MemoryTexture.h"

#include <algorithm>

namespace vx::platform {

// A 64 x 16 texture is 2 x 1 at level 5: 16 >> 5 is 0, which is raised to 1.
int MemoryTexture::levelSize(int size, int level) { return std::max(1, size >> level); }

MemoryTexture::MemoryTexture(int width, int height, int levels, uint32_t usage, PixelFormat format, Pool pool,
                             Storage storage)
    : desc_{format, usage, pool, width, height}
{
    // Adds levels until both sides reach 1: 8 x 2 gives 8 x 2, 4 x 1, 2 x 1 and 1 x 1, so 4
    // levels.
    if (levels <= 0) {
        levels = 1;
        while (levelSize(width, levels - 1) > 1 || levelSize(height, levels - 1) > 1)
            ++levels;
    }
    levels_.resize(static_cast<size_t>(levels));
    dropped_.assign(levels_.size(), false);
    if (storage == Storage::AtOnce)
        for (int i = 0; i < levels; ++i)
            levels_[i].assign(levelBytes(i), 0);
}

size_t MemoryTexture::levelBytes(int level) const
{
    return static_cast<size_t>(levelSize(desc_.width, level)) * levelSize(desc_.height, level) *
        bytesPerPixel(desc_.format);
}

size_t MemoryTexture::bytesInMemory() const
{
    size_t bytes = 0;
    for (const auto& level : levels_)
        bytes += level.size();
    return bytes;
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
    // One lock covers the whole texture: while any level is locked, locking another fails too.
    if (level < 0 || level >= levelCount() || lockedLevel_ >= 0)
        return GraphicsResult::InvalidCall;
    lockedLevel_ = level;
    lockedReadOnly_ = (flags & LockFlags::ReadOnly) != 0;
    // The zero fill also sizes the buffer before readBack gets it. Even a read-only lock needs
    // this, since it hands out the same bytes.
    if (levels_[level].empty()) {
        levels_[level].assign(levelBytes(level), 0);
        if (dropped_[level])
            readBack(level, levels_[level]);
        dropped_[level] = false;
    }
    locked.pitch = levelSize(desc_.width, level) * bytesPerPixel(desc_.format);
    locked.bits = levels_[level].data();
    return GraphicsResult::Ok;
}

void MemoryTexture::dropLevel(int index)
{
    // Swapping with a temporary releases the allocation, whereas clear() would keep the capacity.
    std::vector<uint8_t>().swap(levels_[index]);
    dropped_[index] = true;
}

GraphicsResult MemoryTexture::unlockRect(int level)
{
    if (level < 0 || level != lockedLevel_)
        return GraphicsResult::InvalidCall;
    // Cleared before the hook, so the level already counts as unlocked when written runs.
    lockedLevel_ = -1;
    if (!lockedReadOnly_) {
        pictureChanged();
        written(level);
    }
    return GraphicsResult::Ok;
}

} // namespace vx::platform
