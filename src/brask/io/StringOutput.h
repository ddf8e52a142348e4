#pragma once

#include "brask/io/OutputStream.h"

#include <string>

namespace vx {

// Collects everything written into one byte string, which its owner takes when writing is done.
class StringOutput : public OutputStream {
public:
    bool isOpen() const override { return true; }
    bool write(std::string_view text) override
    {
        data_.append(text);
        return true;
    }
    bool write(const void* bytes, size_t count) override
    {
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
        if (handOver_)
            handOver_();
        return data_;
    }
    std::string take()
    {
        if (handOver_)
            handOver_();
        return std::move(data_);
    }

private:
    std::string data_;
    const void* gatherer_ = nullptr;
    std::function<void()> handOver_;
};

} // namespace vx
