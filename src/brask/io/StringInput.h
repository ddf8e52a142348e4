#pragma once

#include "brask/io/InputStream.h"

#include <string>

namespace vx {

// Reads from its own copy of a byte string (any byte, zero included). Documents that arrive over
// the network are wrapped in one.
class StringInput : public InputStream {
public:
    explicit StringInput(std::string data);

    bool isOpen() const override { return good_; }
    void close() override { good_ = false; }
    bool readSome(void* buffer, size_t maxCount, size_t& count) override;
    bool read(void* buffer, size_t count) override;
    bool readChar(char& c) override;
    // Line reads are not offered on strings.
    bool readLine(char* buffer, size_t capacity) override;
    bool borrow(const char*& data, size_t& size) override;
    std::string name() const override { return {}; }

private:
    size_t remaining() const { return data_.size() - position_; }

    bool good_ = true;
    std::string data_;
    size_t position_ = 0;
};

} // namespace vx
