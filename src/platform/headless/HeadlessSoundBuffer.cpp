/*
 * Simulates playback without producing sound: the play position is worked out from the clock
 * counter on demand, not moved by a thread. Calls that read or change the position or the playing
 * state first run advance, which catches up from the pair base_ and since_; play and setPosition
 * then rebase that pair. Play, Stop, Position and Volume events go into the device state the
 * buffer shares, tagged with its number.
 */
#include "platform/headless/HeadlessSoundBuffer.h"

#include "platform/Platform.h"

namespace vx::platform {

HeadlessSoundBuffer::HeadlessSoundBuffer(std::shared_ptr<HeadlessAudioDevice::State> device, int number,
    const AudioFormat& format, size_t bytes)
    : device_(std::move(device)), number_(number), state_(format, bytes)
{
}

std::span<uint8_t> HeadlessSoundBuffer::lock()
{
    state_.locked = true;
    return state_.data;
}

void HeadlessSoundBuffer::play(bool loop)
{
    if (!device_->open)
        return;
    // Catches up first, so that a play during a running play goes on from where the sound has got
    // to, not from the position last asked for.
    advance();
    // An empty buffer never starts playing, which also keeps advance from taking a remainder by
    // zero.
    state_.playing = !state_.data.empty();
    state_.looping = loop;
    rebase(Platform::instance().clock().counter());
    record(AudioEvent::Kind::Play, loop, 0);
}

void HeadlessSoundBuffer::stop()
{
    advance();
    state_.playing = false;
    record(AudioEvent::Kind::Stop, false, 0);
}

void HeadlessSoundBuffer::silence()
{
    advance();
    state_.playing = false;
}

void HeadlessSoundBuffer::setPosition(size_t byteOffset)
{
    advance();
    size_t block = state_.format.blockAlign();
    // Rounds down to a whole block: with blocks of 4 bytes, offset 10 gives 10 / 4 * 4 = 8. An
    // offset at or past the end goes to the start.
    position_ = byteOffset >= state_.data.size() ? 0 : byteOffset / block * block;
    rebase(Platform::instance().clock().counter());
    record(AudioEvent::Kind::Position, false, static_cast<int64_t>(position_));
}

size_t HeadlessSoundBuffer::position()
{
    advance();
    return position_;
}

void HeadlessSoundBuffer::setVolume(int32_t volume)
{
    state_.volume = clampVolume(volume);
    record(AudioEvent::Kind::Volume, false, state_.volume);
}

uint32_t HeadlessSoundBuffer::status()
{
    advance();
    return state_.status();
}

void HeadlessSoundBuffer::advance()
{
    Clock& clock = Platform::instance().clock();
    uint64_t now = clock.counter();
    if (!state_.playing || now <= since_) {
        rebase(now);
        return;
    }
    // Counted from the last change of state, so the fractions of a frame never add up to drift.
    uint64_t frames = (now - since_) * state_.format.sampleRate / clock.counterFrequency();
    // At 44100 frames a second and 4-byte blocks, half a second after since_ is 22050 frames, so
    // the target lies 88200 bytes past base_.
    uint64_t target = base_ + frames * state_.format.blockAlign();
    if (target < state_.data.size()) {
        position_ = static_cast<size_t>(target);
    } else if (state_.looping) {
        // base_ stays put across loops and the target keeps growing; the remainder folds it back,
        // so 2300 in a 1000-byte buffer gives 300.
        position_ = static_cast<size_t>(target % state_.data.size());
    } else {
        // A finished buffer stands at its start, ready to play again.
        position_ = 0;
        state_.playing = false;
        rebase(now);
    }
}

void HeadlessSoundBuffer::rebase(uint64_t now)
{
    since_ = now;
    base_ = position_;
}

void HeadlessSoundBuffer::record(AudioEvent::Kind kind, bool loop, int64_t value)
{
    device_->events.push_back(AudioEvent{kind, number_, loop, value});
}

} // namespace vx::platform
