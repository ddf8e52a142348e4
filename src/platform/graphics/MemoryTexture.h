#pragma once

#include "platform/graphics/DeviceTexture.h"
#include "platform/graphics/DigestIdentity.h"

#include <cstdint>
#include <vector>

namespace vx::platform {

// The levels of a texture kept in memory with the lock rules of the device; backends hear of
// what an unlock wrote.
class MemoryTexture : public DeviceTexture {
public:
    // When a level's memory is made: at once, or at its first lock (a backend whose surface lives
    // in the GPU and is seldom or never locked, like a render target's, keeps no copy of zeros
    // until then). Either way a level reads as zeros until written.
    enum class Storage { AtOnce, OnFirstLock };

    // levels 0: the whole mip chain down to 1 x 1.
    MemoryTexture(int width, int height, int levels, uint32_t usage, PixelFormat format, Pool pool,
                  Storage storage = Storage::AtOnce);

    static int levelSize(int size, int level);

    int levelCount() const override { return static_cast<int>(levels_.size()); }
    GraphicsResult levelDesc(int level, TextureDesc& desc) const override;
    GraphicsResult lockRect(int level, LockedRect& locked, uint32_t flags) override;
    GraphicsResult unlockRect(int level) override;

    const TextureDesc& desc() const { return desc_; }
    // The bytes of the levels held in memory now.
    size_t bytesInMemory() const;
    // Names the picture as it stands, never the same for two pictures in the process (a new
    // texture's or a changed one's, whatever its address): renamed at each write through an
    // unlock and, for a render target, each time the device draws into it.
    uint64_t picture() const { return picture_; }
    void pictureChanged() { picture_ = DigestIdentity::next(); }

protected:
    virtual void written(int) {}
    // Fills a dropped level's bytes from the backend's surface at its next lock.
    virtual void readBack(int, std::vector<uint8_t>&) {}
    // Frees a level's memory once the backend's surface holds what it holds; the next lock reads
    // it back.
    void dropLevel(int index);
    // Empty while a level made on first lock was never locked, or while it is dropped.
    std::vector<uint8_t>& level(int index) { return levels_[index]; }
    const std::vector<uint8_t>& level(int index) const { return levels_[index]; }

private:
    size_t levelBytes(int level) const;

    TextureDesc desc_;
    std::vector<std::vector<uint8_t>> levels_;
    std::vector<bool> dropped_;
    int lockedLevel_ = -1;
    bool lockedReadOnly_ = false;
    uint64_t picture_ = DigestIdentity::next();
};

} // namespace vx::platform
