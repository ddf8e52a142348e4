#include "platform/headless/HeadlessTexture.h"

#include <algorithm>
#include <cstring>

namespace vx::platform {

namespace {
int levelSize(int size, int level) { return std::max(1, size >> level); }
} // namespace

HeadlessTexture::HeadlessTexture(int width, int height, int levels, uint32_t usage, PixelFormat format, Pool pool)
{
    desc_ = TextureDesc{format, usage, pool, width, height};
    if (levels <= 0) {
        levels = 1;
        while (levelSize(width, levels - 1) > 1 || levelSize(height, levels - 1) > 1)
            ++levels;
    }
    for (int i = 0; i < levels; ++i)
        levels_.emplace_back(static_cast<size_t>(levelSize(width, i)) * levelSize(height, i) * bytesPerPixel(format), 0);
}

GraphicsResult HeadlessTexture::levelDesc(int level, TextureDesc& desc) const
{
    if (level < 0 || level >= levelCount())
        return GraphicsResult::InvalidCall;
    desc = desc_;
    desc.width = levelSize(desc_.width, level);
    desc.height = levelSize(desc_.height, level);
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessTexture::lockRect(int level, LockedRect& locked, uint32_t)
{
    if (level < 0 || level >= levelCount() || lockedLevel_ >= 0)
        return GraphicsResult::InvalidCall;
    lockedLevel_ = level;
    locked.pitch = levelSize(desc_.width, level) * bytesPerPixel(desc_.format);
    locked.bits = levels_[level].data();
    return GraphicsResult::Ok;
}

GraphicsResult HeadlessTexture::unlockRect(int level)
{
    if (level != lockedLevel_)
        return GraphicsResult::InvalidCall;
    lockedLevel_ = -1;
    return GraphicsResult::Ok;
}

void HeadlessTexture::fill(uint32_t color)
{
    if (bytesPerPixel(desc_.format) != 4)
        return;
    auto& level = levels_[0];
    for (size_t i = 0; i + 4 <= level.size(); i += 4)
        std::memcpy(level.data() + i, &color, 4);
}

std::vector<uint32_t> HeadlessTexture::pixels() const
{
    std::vector<uint32_t> out;
    if (bytesPerPixel(desc_.format) != 4)
        return out;
    out.resize(levels_[0].size() / 4);
    std::memcpy(out.data(), levels_[0].data(), out.size() * 4);
    return out;
}

} // namespace vx::platform
