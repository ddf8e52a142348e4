/*
 * Builds small Ogg Vorbis and WAV files in memory by sampling a signal callback per channel and
 * frame, so no sound file has to be read from disk. The Ogg path feeds the encoder in chunks,
 * passes its packets to an Ogg stream and appends each page that comes out to the result. The WAV
 * path has libsndfile write through callbacks into a growable byte buffer, which is complete only
 * once the sound handle is closed. Failed setup of the Vorbis encoder or failed opening of the WAV
 * throws std::runtime_error.
 */
#include "TestSounds.h"

#include <sndfile.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace vx::test {

namespace {

// A page only points into the stream's own storage, so its bytes are copied here before the next
// call on that stream can overwrite them.
void appendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// libsndfile writing into memory.
struct MemoryFile {
    std::vector<uint8_t> bytes;
    sf_count_t position = 0;

    static sf_count_t length(void* self) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes.size()); }
    static sf_count_t seek(sf_count_t offset, int whence, void* self)
    {
        auto& f = *static_cast<MemoryFile*>(self);
        // Any whence other than SEEK_SET and SEEK_END counts from the current position.
        sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_END ? length(self) : f.position;
        f.position = std::max<sf_count_t>(0, base + offset);
        return f.position;
    }
    static sf_count_t read(void* buffer, sf_count_t count, void* self)
    {
        auto& f = *static_cast<MemoryFile*>(self);
        // Reads stop at the end of the data: with 100 bytes and the position at 90, a request for
        // 20 returns 10. A position past the end returns 0.
        sf_count_t n = std::clamp<sf_count_t>(length(self) - f.position, 0, count);
        std::memcpy(buffer, f.bytes.data() + f.position, static_cast<size_t>(n));
        f.position += n;
        return n;
    }
    static sf_count_t write(const void* data, sf_count_t count, void* self)
    {
        auto& f = *static_cast<MemoryFile*>(self);
        // The buffer grows only when the write passes its end, so rewriting a header at the start
        // keeps the data after it.
        size_t end = static_cast<size_t>(f.position + count);
        if (f.bytes.size() < end)
            f.bytes.resize(end);
        std::memcpy(f.bytes.data() + f.position, data, static_cast<size_t>(count));
        f.position += count;
        return count;
    }
    static sf_count_t tell(void* self) { return static_cast<MemoryFile*>(self)->position; }
};

} // namespace

std::vector<uint8_t> makeOgg(int channels, int sampleRate, int64_t frames, const Signal& signal, size_t commentBytes)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, 0.4f) != 0)
        throw std::runtime_error("vorbis encoder setup failed");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    if (commentBytes > 0)
        vorbis_comment_add_tag(&comment, "DESCRIPTION", std::string(commentBytes, 'c').c_str());
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the headers out even if they don't fill a page, so audio starts on a fresh
    // page as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    const int64_t chunk = 1024;
    // With 2500 frames the passes take 1024, 1024 and 452, then a last one with n = 0 ends the
    // stream. Zero frames go straight to that last pass.
    for (int64_t done = 0;;) {
        const int64_t n = std::min(chunk, frames - done);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (int c = 0; c < channels; ++c)
                for (int64_t i = 0; i < n; ++i)
                    buffer[c][i] = signal(c, done + i);
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        } else {
            // Zero samples tell the encoder that the input is over; the blocks still held back
            // then come out below, the last marked as end of stream.
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    appendPage(out, page);
            }
        }
        if (n <= 0)
            break;
    }
    // Pageout releases only pages that are due, so whatever is still buffered is forced out here.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    // The block and the encoder state refer to what was set up before them, so info goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<uint8_t> makeWav(int channels, int sampleRate, int64_t frames, const Signal& signal)
{
    MemoryFile file;
    SF_VIRTUAL_IO io{&MemoryFile::length, &MemoryFile::seek, &MemoryFile::read, &MemoryFile::write, &MemoryFile::tell};
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* sound = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sound)
        throw std::runtime_error(sf_strerror(nullptr));
    // Samples are interleaved: in stereo, frame 3 of channel 1 lands at index 7. The cast drops
    // the fraction, so 0.5 becomes 16383.
    std::vector<short> samples(static_cast<size_t>(frames * channels));
    for (int64_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i * channels + c)] =
                static_cast<short>(std::clamp(signal(c, i) * 32767.0f, -32768.0f, 32767.0f));
    sf_write_short(sound, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing lets libsndfile put the final sizes into the header through the callbacks, so the
    // bytes are taken only afterwards.
    sf_close(sound);
    return file.bytes;
}

// The low byte comes first: 0x34, 0x12 gives 0x1234, and two 0xff bytes give -1. An odd last byte
// is dropped.
std::vector<int16_t> samplesOf(const std::vector<uint8_t>& bytes)
{
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

} // namespace vx::test
