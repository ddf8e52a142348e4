#pragma once

#include "brask/io/OutputStream.h"

#include <string>

namespace vx {

// Collects everything written into one byte string, which its owner takes when writing is done.
class StringOutput : public OutputStream {
public:
    bool isOpen() const override { return true; }
    // What a writer gathered goes first: writes keep their order.
    bool write(std::string_view text) override
    {
        handOver();
        data_.append(text);
        return true;
    }
    bool write(const void* bytes, size_t count) override
    {
        handOver();
        data_.append(static_cast<const char*>(bytes), count);
        return true;
    }

    std::string* appendTarget() override { return &data_; }
    void setGatherer(const void* owner, std::function<void()> handOver) override
    {
        if (handOver) {
            gatherer_ = owner;
            handOver_ = std::move(handOver);
        } else if (owner == gatherer_) {
            gatherer_ = nullptr;
            handOver_ = nullptr;
        }
    }
    void reserve(size_t size) { data_.reserve(size); }
    const std::string& str() const
    {
        handOver();
        return data_;
    }
    std::string take()
    {
        handOver();
        return std::move(data_);
    }

private:
    void handOver() const
    {
        if (handOver_)
            handOver_();
    }

    std::string data_;
    const void* gatherer_ = nullptr;
    std::function<void()> handOver_;
};

} // namespace vx
