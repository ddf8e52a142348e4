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
    void reserve(size_t size) { data_.reserve(size); }
    const std::string& str() const { return data_; }
    std::string take() { return std::move(data_); }

private:
    std::string data_;
};

} // namespace vx
