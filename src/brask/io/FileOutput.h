#pragma once

#include "brask/io/FileHandle.h"
#include "brask/io/OutputStream.h"

#include <string>

namespace vx {

// A loose file opened for writing. Closed until open succeeds.
class FileOutput : public OutputStream {
public:
    FileOutput() = default;

    // Creates or empties the file. Logs "unable to open file: %s" with the system's error text.
    bool open(const std::string& path);

    bool isOpen() const override { return good_; }
    void close() override;
    bool write(std::string_view text) override;
    bool write(const void* bytes, size_t count) override;

private:
    bool good_ = false;
    FileHandle file_;
};

} // namespace vx
