#pragma once

#include "platform/graphics/DrawDigest.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>
#include <vector>

namespace vx::platform {

// The bytes of a vertex or index buffer kept in memory, with the device's lock rules: no nested
// locks, no unlock without a lock, no range past the end (0 bytes: to the end). Backends hear of
// locks and of what an unlock wrote.
template <class Interface>
class MemoryBuffer : public Interface {
public:
    MemoryBuffer(uint32_t bytes, uint32_t usage, Pool pool) : bytes_(bytes, 0), usage_(usage), pool_(pool) {}

    uint32_t size() const override { return static_cast<uint32_t>(bytes_.size()); }
    uint32_t usage() const override { return usage_; }
    Pool pool() const override { return pool_; }

    GraphicsResult lock(uint32_t offset, uint32_t bytes, uint32_t flags, void*& data) override
    {
        data = nullptr;
        GraphicsResult r = beforeLock();
        if (r != GraphicsResult::Ok)
            return r;
        if (bytes == 0 && offset <= bytes_.size())
            bytes = static_cast<uint32_t>(bytes_.size()) - offset;
        if (locked_ || offset > bytes_.size() || bytes > bytes_.size() - offset)
            return GraphicsResult::InvalidCall;
        locked_ = true;
        readOnly_ = (flags & LockFlags::ReadOnly) != 0;
        lockOffset_ = offset;
        lockBytes_ = bytes;
        data = bytes_.data() + offset;
        return GraphicsResult::Ok;
    }

    GraphicsResult unlock() override
    {
        if (!locked_)
            return GraphicsResult::InvalidCall;
        locked_ = false;
        if (!readOnly_ && lockBytes_ > 0) {
            hashStale_ = true;
            written(lockOffset_, lockBytes_);
        }
        return GraphicsResult::Ok;
    }

    bool isLocked() const { return locked_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // A hash of the bytes, worked out again only after a write: a frame's digest reads it for
    // each draw.
    uint64_t contentHash() const
    {
        if (hashStale_) {
            hash_ = DrawDigest::hash(bytes_.data(), bytes_.size(), DrawDigest::seed);
            hashStale_ = false;
        }
        return hash_;
    }

protected:
    virtual GraphicsResult beforeLock() { return GraphicsResult::Ok; }
    // The bytes from offset were written through an unlocked lock.
    virtual void written(uint32_t, uint32_t) {}

private:
    std::vector<uint8_t> bytes_;
    uint32_t usage_;
    Pool pool_;
    bool locked_ = false;
    bool readOnly_ = false;
    uint32_t lockOffset_ = 0;
    uint32_t lockBytes_ = 0;
    mutable uint64_t hash_ = 0;
    mutable bool hashStale_ = true;
};

} // namespace vx::platform
