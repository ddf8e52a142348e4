/*
 * Inflates zlib data and drains streams in pieces of a fixed size, so the working buffers stay
 * small whatever the length of the data; compressing is left to a Compressor made for the one
 * call.
 */
#include "brask/io/Compression.h"

#include "brask/io/Compressor.h"

#include <zlib.h>

#include <algorithm>

namespace vx::Compression {

std::string compressString(std::string_view text, Level level)
{
    return Compressor(level).compress(text);
}

bool inflate(std::string_view data, std::string& out, size_t maxSize)
{
    out.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    unsigned char piece[pieceSize];
    size_t offset = 0;
    int result = Z_OK;
    bool ok = false;
    while (offset < data.size()) {
        const size_t n = std::min(pieceSize, data.size() - offset);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + offset));
        z.avail_in = static_cast<uInt>(n);
        offset += n;
        do {
            z.next_out = piece;
            z.avail_out = sizeof piece;
            result = ::inflate(&z, Z_NO_FLUSH);
            // Z_BUF_ERROR is let through: when the output piece filled exactly and no input is
            // left, the extra call returns it with nothing produced, and the next input piece
            // follows.
            if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR ||
                result == Z_STREAM_ERROR)
                goto done;
            const size_t produced = sizeof piece - z.avail_out;
            // Tested before appending, so out never grows past the limit: with maxSize 20000 a
            // first full piece of 16384 is kept, and a second would make 32768 and fails.
            if (out.size() + produced > maxSize)
                goto done;
            out.append(reinterpret_cast<char*>(piece), produced);
        } while (z.avail_out == 0 && result != Z_STREAM_END);
        if (result == Z_STREAM_END) {
            ok = true;
            break;
        }
    }
done:
    inflateEnd(&z);
    if (!ok)
        out.clear();
    return ok;
}

std::string readAll(InputStream& stream)
{
    std::string all;
    char piece[pieceSize];
    while (stream.isOpen()) {
        size_t count = 0;
        // An empty read ends the loop even if the stream still reports open, which would otherwise
        // spin forever.
        if (!stream.readSome(piece, sizeof piece, count) || count == 0)
            break;
        all.append(piece, count);
    }
    return all;
}

} // namespace vx::Compression
