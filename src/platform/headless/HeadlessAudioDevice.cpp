/*
 * Hands out in-memory sound buffers that share one State with the device. The device holds them
 * only weakly, so their callers own them, and closing silences those still alive. Buffers can be
 * created only between a successful open and the next close.
 */
#include "platform/headless/HeadlessAudioDevice.h"

#include "platform/headless/HeadlessSoundBuffer.h"

namespace vx::platform {

HeadlessAudioDevice::HeadlessAudioDevice() : state_(std::make_shared<State>()) {}

HeadlessAudioDevice::~HeadlessAudioDevice()
{
    close();
}

bool HeadlessAudioDevice::open(const AudioFormat& primary)
{
    // Every attempt starts from closed, so a refused open also ends an earlier session and leaves
    // its reason in error_.
    close();
    if (failOpen) {
        error_ = "the headless audio device was told to fail";
        return false;
    }
    if (!isPlayable(primary)) {
        error_ = "unplayable primary format";
        return false;
    }
    primary_ = primary;
    state_->open = true;
    error_.clear();
    return true;
}

void HeadlessAudioDevice::close()
{
    if (!state_->open)
        return;
    for (auto& weak : state_->buffers) {
        if (auto buffer = weak.lock())
            buffer->silence();
    }
    state_->buffers.clear();
    state_->open = false;
}

std::shared_ptr<SoundBuffer> HeadlessAudioDevice::createBuffer(const AudioFormat& format, size_t bytes)
{
    if (!state_->open || failCreateBuffer || !isPlayable(format, bytes))
        return nullptr;
    // Dropped buffers leave the list here. Numbering goes on from created, which close does not
    // reset, so numbers stay unique across reopening.
    std::erase_if(state_->buffers, [](const auto& weak) { return weak.expired(); });
    auto buffer = std::make_shared<HeadlessSoundBuffer>(state_, ++state_->created, format, bytes);
    state_->buffers.push_back(buffer);
    return buffer;
}

std::vector<std::shared_ptr<HeadlessSoundBuffer>> HeadlessAudioDevice::liveBuffers() const
{
    std::vector<std::shared_ptr<HeadlessSoundBuffer>> live;
    for (auto& weak : state_->buffers) {
        if (auto buffer = weak.lock())
            live.push_back(buffer);
    }
    return live;
}

} // namespace vx::platform
