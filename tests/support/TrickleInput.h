#pragma once

#include "brask/io/InputStream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace vx::test {

// Hands the text out a few bytes at a time and never lends it, so tokens cross the reader's
// refills everywhere and nothing read may stay where the stream put it.
class TrickleInput : public InputStream {
public:
    TrickleInput(std::string text, size_t piece) : text_(std::move(text)), piece_(piece) {}
    bool isOpen() const override { return good_; }
    bool readSome(void* buffer, size_t maxCount, size_t& count) override
    {
        count = std::min({maxCount, piece_, text_.size() - at_});
        std::memcpy(buffer, text_.data() + at_, count);
        at_ += count;
        return good_ = count > 0;
    }
    bool read(void*, size_t) override { return good_ = false; }
    bool readChar(char&) override { return good_ = false; }
    bool readLine(char*, size_t) override { return good_ = false; }
    std::string name() const override { return {}; }

private:
    std::string text_;
    size_t piece_;
    size_t at_ = 0;
    bool good_ = true;
};

} // namespace vx::test
