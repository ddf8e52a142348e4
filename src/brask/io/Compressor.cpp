#include "brask/io/Compressor.h"

#include <zlib.h>

#include <limits>
#include <vector>

namespace vx {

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
        if (deflateInit(&z, level_ == Compression::Level::Fast ? Z_BEST_SPEED : Z_DEFAULT_COMPRESSION) != Z_OK)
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
