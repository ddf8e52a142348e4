#pragma once

#include <cstdio>
#include <memory>

namespace vx {

struct FileCloser {
    void operator()(std::FILE* file) const
    {
        if (file)
            std::fclose(file);
    }
};

// An owned C file handle.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

} // namespace vx
