#pragma once

#include <cstdint>
#include <string_view>

namespace vx {

// The checksum that ends a zlib stream, as zlib's adler32 computes it, sixteen bytes at a time:
// zlib's own takes a byte at a time and costs a sixth of the compression of our documents.
namespace Adler32 {

// The checksum of nothing.
inline constexpr uint32_t start = 1;

// The checksum adler of earlier bytes carried on over bytes.
uint32_t update(uint32_t adler, std::string_view bytes);

} // namespace Adler32
} // namespace vx
