#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace vx::test {

// Sample value in -1..1 of a channel at a frame.
using Signal = std::function<float(int channel, int64_t frame)>;

// Small sound files made at test time: Ogg Vorbis through the reference encoder, WAV through
// libsndfile (16-bit PCM). commentBytes makes the Ogg file's comment header carry a tag of about
// that many bytes.
std::vector<uint8_t> makeOgg(int channels, int sampleRate, int64_t frames, const Signal& signal,
    size_t commentBytes = 0);
std::vector<uint8_t> makeWav(int channels, int sampleRate, int64_t frames, const Signal& signal);

// The 16-bit little-endian samples of a buffer's bytes.
std::vector<int16_t> samplesOf(const std::vector<uint8_t>& bytes);

} // namespace vx::test
