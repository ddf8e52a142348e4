#pragma once

#include "brask/io/InputStream.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vx {

// The compressed form of object documents: "C0" followed by one zlib stream of the whole text.
namespace Compression {

// Pieces in which data is handed to zlib and collected from it.
inline constexpr size_t pieceSize = 16384;

// How hard zlib works: Fast for texts made again every turn and read once (the player views), at a
// fraction of the default's time for a slightly longer stream; any reader inflates both.
enum class Level { Default, Fast };

// "C0" and the zlib stream of text, unless that is not shorter than text, which is then returned
// unchanged; the empty string for an empty text.
std::string compressString(std::string_view text, Level level = Level::Default);

// Inflates one zlib stream (bytes after its end are ignored). False when the data is corrupt, cut
// short, or would inflate to more than maxSize bytes.
bool inflate(std::string_view data, std::string& out, size_t maxSize);

// Everything the stream still delivers, taken in pieces while it reports open.
std::string readAll(InputStream& stream);

} // namespace Compression
} // namespace vx
