#include "platform/headless/HeadlessSoundBuffer.h"

#include "platform/Platform.h"

namespace vx::platform {

HeadlessSoundBuffer::HeadlessSoundBuffer(std::shared_ptr<HeadlessAudioDevice::State> device, int number,
    const AudioFormat& format, size_t bytes)
    : device_(std::move(device)), number_(number), format_(format),
      data_(bytes / format.blockAlign() * format.blockAlign(), uint8_t{0})
{
}

std::span<uint8_t> HeadlessSoundBuffer::lock()
{
    locked_ = true;
    return data_;
}

void HeadlessSoundBuffer::play(bool loop)
{
    if (!device_->open)
        return;
    advance();
    playing_ = !data_.empty();
    looping_ = loop;
    rebase(Platform::instance().clock().counter());
    record(AudioEvent::Kind::Play, loop, 0);
}

void HeadlessSoundBuffer::stop()
{
    advance();
    playing_ = false;
    record(AudioEvent::Kind::Stop, false, 0);
}

void HeadlessSoundBuffer::silence()
{
    advance();
    playing_ = false;
}

void HeadlessSoundBuffer::setPosition(size_t byteOffset)
{
    advance();
    size_t block = format_.blockAlign();
    position_ = byteOffset >= data_.size() ? 0 : byteOffset / block * block;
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
    volume_ = clampVolume(volume);
    record(AudioEvent::Kind::Volume, false, volume_);
}

uint32_t HeadlessSoundBuffer::status()
{
    advance();
    if (!playing_)
        return 0;
    return statusPlaying | (looping_ ? statusLooping : 0);
}

void HeadlessSoundBuffer::advance()
{
    Clock& clock = Platform::instance().clock();
    uint64_t now = clock.counter();
    if (!playing_ || now <= since_) {
        rebase(now);
        return;
    }
    // Counted from the last change of state, so the fractions of a frame never add up to drift.
    uint64_t frames = (now - since_) * format_.sampleRate / clock.counterFrequency();
    uint64_t target = base_ + frames * format_.blockAlign();
    if (target < data_.size()) {
        position_ = static_cast<size_t>(target);
    } else if (looping_) {
        position_ = static_cast<size_t>(target % data_.size());
    } else {
        // A finished buffer stands at its start, ready to play again.
        position_ = 0;
        playing_ = false;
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
