#pragma once

#include "brask/io/FileHandle.h"
#include "brask/io/InputStream.h"

#include <string>

namespace vx {

// A loose file opened for binary reading. A file that fails to open gives a stream whose every
// read fails; callers test isOpen.
class FileInput : public InputStream {
public:
    explicit FileInput(std::string path);

    bool isOpen() const override { return good_; }
    void close() override;
    bool readSome(void* buffer, size_t maxCount, size_t& count) override;
    bool read(void* buffer, size_t count) override;
    bool readChar(char& c) override;
    bool readLine(char* buffer, size_t capacity) override;
    std::string name() const override { return path_; }

private:
    std::string path_;
    bool good_ = false;
    FileHandle file_;
};

} // namespace vx
