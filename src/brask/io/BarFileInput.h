#pragma once

#include "brask/io/FileHandle.h"
#include "brask/io/InputStream.h"

#include <cstdint>

namespace vx {

// One member of the archive: its own handle on the archive file, positioned at the member's first
// byte. Every operation is bounded by the bytes left, so neither the next member nor the index is
// ever delivered.
class BarFileInput : public InputStream {
public:
    // good = a handle was given.
    BarFileInput(FileHandle file, uint32_t size);

    bool isOpen() const override { return good_; }
    void close() override;
    bool readSome(void* buffer, size_t maxCount, size_t& count) override;
    bool read(void* buffer, size_t count) override;
    bool readChar(char& c) override;
    bool readLine(char* buffer, size_t capacity) override;
    std::string name() const override { return {}; }

    uint32_t remaining() const { return remaining_; }

private:
    bool good_ = false;
    FileHandle file_;
    uint32_t remaining_ = 0;
};

} // namespace vx
