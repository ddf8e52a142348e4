/*
 * Plays one sound's 16-bit samples into the software mixer's output, resampled and scaled by its
 * gain. Play, stop, position and volume calls change the state under the mixer's mutex, and
 * mixInto, run with that mutex held, reads what they left. The cursor lasts between mixing passes,
 * so each goes on at the exact fraction where the last ended; stop leaves it in place for a later
 * play.
 */
#include "platform/desktop/audio/MixedSoundBuffer.h"

#include "platform/desktop/audio/SoftwareMixer.h"

namespace vx::platform {

MixedSoundBuffer::MixedSoundBuffer(std::shared_ptr<SoftwareMixer> mixer, const AudioFormat& format, size_t bytes)
    : mixer_(std::move(mixer)), state_(format, bytes)
{
}

std::span<uint8_t> MixedSoundBuffer::lock()
{
    std::lock_guard lock(mixer_->mutex_);
    state_.locked = true;
    return state_.data;
}

void MixedSoundBuffer::unlock()
{
    std::lock_guard lock(mixer_->mutex_);
    state_.locked = false;
}

void MixedSoundBuffer::play(bool loop)
{
    std::lock_guard lock(mixer_->mutex_);
    // An empty buffer must not start: mixInto reads a frame before it checks for the end.
    if (mixer_->closed_ || state_.data.empty())
        return;
    state_.playing = true;
    state_.looping = loop;
}

void MixedSoundBuffer::stop()
{
    std::lock_guard lock(mixer_->mutex_);
    state_.playing = false;
}

void MixedSoundBuffer::setPosition(size_t byteOffset)
{
    std::lock_guard lock(mixer_->mutex_);
    uint64_t frame = byteOffset / state_.format.blockAlign();
    // The division drops a partial frame: byte 10 of 4-byte frames gives frame 2. An offset at or
    // past the end goes to the start, keeping the cursor inside the data.
    cursor_ = frame < state_.frames() ? frame << 32 : 0;
}

size_t MixedSoundBuffer::position()
{
    std::lock_guard lock(mixer_->mutex_);
    return static_cast<size_t>((cursor_ >> 32) * state_.format.blockAlign());
}

void MixedSoundBuffer::setVolume(int32_t volume)
{
    std::lock_guard lock(mixer_->mutex_);
    state_.volume = clampVolume(volume);
    gain_ = gainOf(state_.volume);
}

int32_t MixedSoundBuffer::volume() const
{
    std::lock_guard lock(mixer_->mutex_);
    return state_.volume;
}

uint32_t MixedSoundBuffer::status()
{
    std::lock_guard lock(mixer_->mutex_);
    return state_.status();
}

void MixedSoundBuffer::frameAt(uint64_t frame, float& left, float& right) const
{
    const uint8_t* p = state_.data.data() + frame * state_.format.blockAlign();
    auto sample = [](const uint8_t* s) { return static_cast<float>(static_cast<int16_t>(s[0] | (s[1] << 8))); };
    left = sample(p);
    // Channels past the second are not mixed: the decoders hand over mono or stereo.
    right = state_.format.channels >= 2 ? sample(p + 2) : left;
}

void MixedSoundBuffer::mixInto(float* mix, size_t frames, const AudioFormat& output)
{
    const uint64_t count = state_.frames();
    const uint64_t end = count << 32;
    // Source frames per output frame, 32.32 fixed point.
    const uint64_t step = (static_cast<uint64_t>(state_.format.sampleRate) << 32) / output.sampleRate;
    // At 22050 Hz into 44100 Hz the step is half a frame, so from cursor 0 the second output frame
    // is the mean of source frames 0 and 1.
    for (size_t i = 0; i < frames; ++i) {
        uint64_t frame = cursor_ >> 32;
        float t = static_cast<float>(cursor_ & 0xffffffffu) * (1.0f / 4294967296.0f);
        float l0, r0, l1, r1;
        frameAt(frame, l0, r0);
        if (frame + 1 < count)
            frameAt(frame + 1, l1, r1);
        else if (state_.looping)
            frameAt(0, l1, r1);
        else
            l1 = l0, r1 = r0;
        float left = (l0 + (l1 - l0) * t) * gain_;
        float right = (r0 + (r1 - r0) * t) * gain_;
        if (output.channels >= 2) {
            mix[i * output.channels] += left;
            mix[i * output.channels + 1] += right;
        } else {
            mix[i] += (left + right) * 0.5f;
        }
        cursor_ += step;
        if (cursor_ >= end) {
            if (state_.looping) {
                // The remainder keeps the fraction past the end (100.25 of 100 frames goes on at
                // 0.25), even when one step spans several loops.
                cursor_ %= end;
            } else {
                // Finished: stands at its start, ready to play again.
                cursor_ = 0;
                state_.playing = false;
                return;
            }
        }
    }
}

} // namespace vx::platform
