#pragma once

#include "brask/io/InputStream.h"

#include <memory>
#include <string>
#include <string_view>

namespace vx {

// Reads from its own copy of a byte string (any byte, zero included). Documents that arrive over
// the network are wrapped in one.
class StringInput : public InputStream {
public:
    explicit StringInput(std::string data);
    StringInput(const StringInput&) = delete;
    StringInput& operator=(const StringInput&) = delete;

    // Reads the caller's bytes without copying them: they must outlive the stream and every
    // reader over it.
    static std::shared_ptr<StringInput> over(std::string_view text);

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
    struct Borrowed {};
    StringInput(Borrowed, std::string_view text);

    size_t remaining() const { return view_.size() - position_; }

    bool good_ = true;
    std::string data_;
    std::string_view view_; // data_, or the caller's bytes
    size_t position_ = 0;
};

} // namespace vx
