#include "platform/desktop/audio/SdlAudioDevice.h"

#include "platform/desktop/audio/SoftwareMixer.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

namespace vx::platform {

namespace {

// ALSA writes on standard error whenever it looks for a device that is not there (a machine
// without a sound card); the terminal is the player's, and SDL's own error says why no device
// opened.
void keepAlsaQuiet(const char*, int, const char*, int, const char*, ...) {}

} // namespace

SdlAudioDevice::~SdlAudioDevice()
{
    close();
}

bool SdlAudioDevice::open(const AudioFormat& primary)
{
    close();
    if (!isPlayable(primary) || primary.channels > 2) {
        error_ = "the primary format must be 16-bit mono or stereo";
        return false;
    }
    // SDL loads the same ALSA library when it is its driver, so the handler holds there too.
    snd_lib_error_set_handler(keepAlsaQuiet);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    subsystem_ = true;

    SDL_AudioSpec want{};
    want.freq = static_cast<int>(primary.sampleRate);
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(primary.channels);
    want.samples = 1024;
    want.callback = &SdlAudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error_ = SDL_GetError();
        close();
        return false;
    }
    output_ = AudioFormat{primary.channels, static_cast<uint32_t>(have.freq), 16};
    // The device starts paused: the mixer is in place before the callback can run.
    mixer_ = std::make_shared<SoftwareMixer>(output_);
    SDL_PauseAudioDevice(device_, 0);
    error_.clear();
    return true;
}

void SdlAudioDevice::close()
{
    if (device_ != 0) {
        // Returns once the audio thread has stopped, so the mixer is no longer in use.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (mixer_) {
        mixer_->close();
        mixer_.reset();
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

std::shared_ptr<SoundBuffer> SdlAudioDevice::createBuffer(const AudioFormat& format, size_t bytes)
{
    return mixer_ ? mixer_->createBuffer(format, bytes) : nullptr;
}

void SdlAudioDevice::callback(void* userdata, uint8_t* stream, int length)
{
    auto* self = static_cast<SdlAudioDevice*>(userdata);
    const size_t frames = static_cast<size_t>(length) / self->output_.blockAlign();
    self->mixer_->mix(reinterpret_cast<int16_t*>(stream), frames);
}

} // namespace vx::platform
