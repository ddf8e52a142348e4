#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct stb_vorbis;

namespace vx {

// Decodes a whole Ogg Vorbis file into 16-bit PCM through the Vorbis decoder's push interface.
// One decoder serves every load of a sound manager; its owner releases the buffers once the
// samples are copied out, so no sound is kept twice.
// Files with more than two channels are down-mixed to stereo.
class OggDecoder {
public:
    // Room for a file of `size` bytes; fill it, then call decode().
    std::span<uint8_t> prepareFile(size_t size);

    // Decodes the prepared file. False (after logging why) when the Vorbis headers cannot be read;
    // corrupt audio after the headers ends decoding early and keeps what was decoded.
    bool decode();

    // Frees the file and the samples; what was learnt of the stream (channels, rate, frames) stays.
    void releaseBuffers();

    // Little-endian interleaved 16-bit samples, channels() per frame.
    std::span<const uint8_t> pcm() const { return {pcm_.data(), pcmUsed_}; }
    uint32_t channels() const { return channels_; }
    uint32_t sourceChannels() const { return sourceChannels_; }
    uint32_t sampleRate() const { return sampleRate_; }
    uint32_t bitsPerSample() const { return 16; }
    uint64_t frames() const { return frames_; }

    // One float sample as 16-bit: scaled by 32768, truncated toward zero, clamped.
    static int16_t toSample(float value);

private:
    bool openStream(stb_vorbis*& vorbis);
    void append(int channels, float** output, int samples);
    void appendSample(int16_t sample);

    std::vector<uint8_t> file_;
    size_t fileSize_ = 0;
    size_t readPosition_ = 0;

    std::vector<uint8_t> pcm_;
    size_t pcmUsed_ = 0;

    uint32_t channels_ = 0;
    uint32_t sourceChannels_ = 0;
    uint32_t sampleRate_ = 0;
    uint64_t frames_ = 0;
};

} // namespace vx
