#pragma once

#include "platform/headless/HeadlessGraphicsState.h"

#include <memory>
#include <vector>

namespace vx::platform {

// A vertex or index buffer in memory. Lock rules follow the device: no nested locks, no unlock
// without a lock, no range past the end.
template <class Interface>
class HeadlessBuffer : public Interface {
public:
    HeadlessBuffer(std::shared_ptr<HeadlessGraphicsState> state, uint32_t bytes, uint32_t usage, Pool pool)
        : state_(std::move(state)), bytes_(bytes, 0), usage_(usage), pool_(pool)
    {
    }

    uint32_t size() const override { return static_cast<uint32_t>(bytes_.size()); }
    uint32_t usage() const override { return usage_; }
    Pool pool() const override { return pool_; }

    GraphicsResult lock(uint32_t offset, uint32_t bytes, uint32_t flags, void*& data) override
    {
        data = nullptr;
        GraphicsResult r = state_->take(HeadlessOperation::Lock);
        if (r != GraphicsResult::Ok)
            return r;
        if (locked_ || offset > bytes_.size() || (bytes != 0 && bytes > bytes_.size() - offset))
            return GraphicsResult::InvalidCall;
        locked_ = true;
        readOnly_ = (flags & LockFlags::ReadOnly) != 0;
        data = bytes_.data() + offset;
        ++lockCount_;
        return GraphicsResult::Ok;
    }

    GraphicsResult unlock() override
    {
        if (!locked_)
            return GraphicsResult::InvalidCall;
        locked_ = false;
        return GraphicsResult::Ok;
    }

    bool isLocked() const { return locked_; }
    bool lastLockReadOnly() const { return readOnly_; }
    int lockCount() const { return lockCount_; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::shared_ptr<HeadlessGraphicsState> state_;
    std::vector<uint8_t> bytes_;
    uint32_t usage_;
    Pool pool_;
    bool locked_ = false;
    bool readOnly_ = false;
    int lockCount_ = 0;
};

} // namespace vx::platform
