#include "audio/OggDecoder.h"

#include "brask/Trace.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_PULLDATA_API
#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace vx {

namespace {

constexpr size_t initialPcmCapacity = 4096;
constexpr float centre = 0.70710678f; // -3 dB

struct Weights {
    float left;
    float right;
};

// How much of each Vorbis channel goes to the left and right of a stereo down-mix, in the
// channel order Vorbis defines for 3 to 8 channels; the low-frequency channel is dropped.
Weights downMixWeights(int channels, int channel)
{
    static const std::array<std::vector<Weights>, 9> table{{
        {},
        {},
        {},
        {{1, 0}, {centre, centre}, {0, 1}},                                    // L C R
        {{1, 0}, {0, 1}, {centre, 0}, {0, centre}},                            // FL FR RL RR
        {{1, 0}, {centre, centre}, {0, 1}, {centre, 0}, {0, centre}},          // FL C FR RL RR
        {{1, 0}, {centre, centre}, {0, 1}, {centre, 0}, {0, centre}, {0, 0}},  // ... LFE
        {{1, 0}, {centre, centre}, {0, 1}, {centre, 0}, {0, centre}, {0.5f, 0.5f}, {0, 0}}, // SL SR RC LFE
        {{1, 0}, {centre, centre}, {0, 1}, {centre, 0}, {0, centre}, {centre, 0}, {0, centre}, {0, 0}},
    }};
    if (channels < static_cast<int>(table.size()))
        return table[static_cast<size_t>(channels)][static_cast<size_t>(channel)];
    // No defined order past eight channels: alternate sides.
    return channel % 2 == 0 ? Weights{1, 0} : Weights{0, 1};
}

} // namespace

int16_t OggDecoder::toSample(float value)
{
    float scaled = std::trunc(value * 32768.0f);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

std::span<uint8_t> OggDecoder::prepareFile(size_t size)
{
    if (file_.size() < size)
        file_.resize(size);
    fileSize_ = size;
    return {file_.data(), size};
}

void OggDecoder::releaseBuffers()
{
    file_ = std::vector<uint8_t>();
    fileSize_ = 0;
    readPosition_ = 0;
    pcm_ = std::vector<uint8_t>();
    pcmUsed_ = 0;
}

bool OggDecoder::decode()
{
    frames_ = 0;
    pcmUsed_ = 0;
    readPosition_ = 0;
    channels_ = sourceChannels_ = sampleRate_ = 0;
    if (pcm_.size() < initialPcmCapacity)
        pcm_.resize(initialPcmCapacity);

    stb_vorbis* vorbis = nullptr;
    if (!openStream(vorbis)) {
        Trace::print("error reading vorbis header");
        return false;
    }
    stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    sourceChannels_ = static_cast<uint32_t>(info.channels);
    channels_ = std::min<uint32_t>(sourceChannels_, 2);
    sampleRate_ = info.sample_rate;

    size_t window = 32;
    for (;;) {
        const size_t length = std::min(window, fileSize_ - readPosition_);
        int channels = 0;
        int samples = 0;
        float** output = nullptr;
        int used = stb_vorbis_decode_frame_pushdata(vorbis, file_.data() + readPosition_, static_cast<int>(length),
            &channels, &output, &samples);
        if (used > 0) {
            readPosition_ += static_cast<size_t>(used);
            append(channels, output, samples);
            window = 32;
        } else if (readPosition_ + length >= fileSize_) {
            break;
        } else {
            window = 2 * std::max<size_t>(window, 128);
        }
    }
    stb_vorbis_close(vorbis);
    return true;
}

bool OggDecoder::openStream(stb_vorbis*& vorbis)
{
    int error = VORBIS__no_error;
    // The whole file is offered at once: the decoder takes the three Vorbis headers from its start
    // and tells how many bytes they took. Growing the offer byte by byte would parse the headers
    // again each time, which a long comment makes take seconds. A file that still needs more
    // data ends before its headers do.
    const int offered = static_cast<int>(std::min<size_t>(fileSize_, INT_MAX));
    int used = 0;
    vorbis = stb_vorbis_open_pushdata(file_.data(), offered, &used, &error, nullptr);
    if (vorbis) {
        readPosition_ = static_cast<size_t>(used);
        return true;
    }
    Trace::print("Error %d", error);
    return false;
}

void OggDecoder::append(int channels, float** output, int samples)
{
    if (channels <= 0 || samples <= 0)
        return;
    for (int i = 0; i < samples; ++i) {
        if (channels <= 2) {
            appendSample(toSample(output[0][i]));
            if (channels == 2)
                appendSample(toSample(output[1][i]));
        } else {
            // Each side is the weighted mean of the channels feeding it, so it cannot clip.
            float left = 0, right = 0, leftWeight = 0, rightWeight = 0;
            for (int c = 0; c < channels; ++c) {
                Weights w = downMixWeights(channels, c);
                left += w.left * output[c][i];
                right += w.right * output[c][i];
                leftWeight += w.left;
                rightWeight += w.right;
            }
            appendSample(toSample(left / leftWeight));
            appendSample(toSample(right / rightWeight));
        }
        ++frames_;
    }
}

void OggDecoder::appendSample(int16_t sample)
{
    if (pcm_.size() - pcmUsed_ < 2)
        pcm_.resize(pcm_.size() * 2);
    const auto bits = static_cast<uint16_t>(sample);
    pcm_[pcmUsed_++] = static_cast<uint8_t>(bits & 0xff);
    pcm_[pcmUsed_++] = static_cast<uint8_t>(bits >> 8);
}

} // namespace vx
