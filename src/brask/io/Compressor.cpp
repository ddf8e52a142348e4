#include "brask/io/Compressor.h"

#include <zlib.h>

#include <limits>
#include <vector>

namespace vx {

namespace {

constexpr int fastMemLevel = 7;

} // namespace

struct Compressor::Stream {
    z_stream z{};
    bool ready = false;
    std::vector<unsigned char> out;
    ~Stream()
    {
        if (ready)
            deflateEnd(&z);
    }
};

Compressor::Compressor(Compression::Level level)
    : level_(level)
{
}

Compressor::~Compressor() = default;

std::string Compressor::compress(std::string_view text)
{
    if (text.empty())
        return {};
    if (!stream_)
        stream_ = std::make_unique<Stream>();
    z_stream& z = stream_->z;
    if (!stream_->ready) {
        // Fast hashes into half the default's table: a table that stays in the first-level cache
        // makes the level some 2.5 times faster again on our documents, for a stream 1 % longer,
        // and the table is cleared for each text.
        const int result = level_ == Compression::Level::Fast
                               ? deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, fastMemLevel, Z_DEFAULT_STRATEGY)
                               : deflateInit(&z, Z_DEFAULT_COMPRESSION);
        if (result != Z_OK)
            return std::string(text);
        stream_->ready = true;
    } else if (deflateReset(&z) != Z_OK) {
        return std::string(text);
    }
    // One call over the whole text into room for the longest stream it can make, kept from text
    // to text. A text beyond zlib's counts stays plain, which every reader takes as well.
    const uLong bound = deflateBound(&z, static_cast<uLong>(text.size()));
    if (text.size() > std::numeric_limits<uInt>::max() || bound > std::numeric_limits<uInt>::max())
        return std::string(text);
    if (stream_->out.size() < bound)
        stream_->out.resize(bound);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = stream_->out.data();
    z.avail_out = static_cast<uInt>(bound);
    if (deflate(&z, Z_FINISH) != Z_STREAM_END || 2 + z.total_out >= text.size())
        return std::string(text);
    std::string packed;
    packed.reserve(2 + z.total_out);
    packed.append("C0", 2);
    packed.append(reinterpret_cast<const char*>(stream_->out.data()), z.total_out);
    return packed;
}

} // namespace vx
