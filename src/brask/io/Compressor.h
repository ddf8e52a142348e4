#pragma once

#include "brask/io/Compression.h"

#include <memory>
#include <string>
#include <string_view>

namespace vx {

// Makes compressed documents ("C0" and one zlib stream) one after the other with one zlib state,
// reset between texts: a fresh state costs its allocation and the clearing of its tables, more
// than the compression of a player view. The output is Compression::compressString's.
class Compressor {
public:
    explicit Compressor(Compression::Level level = Compression::Level::Default);
    ~Compressor();
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    // As Compression::compressString with this compressor's level.
    std::string compress(std::string_view text);

private:
    struct Stream;
    Compression::Level level_;
    std::unique_ptr<Stream> stream_; // made by the first text
};

} // namespace vx
