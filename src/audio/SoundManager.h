#pragma once

#include "audio/SoundAliases.h"
#include "audio/SoundLoader.h"
#include "audio/SoundRecord.h"
#include "brask/Singleton.h"
#include "brask/io/ObjectBinder.h"
#include "brask/io/Persistable.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>

namespace vx {

class InputStream;

// Sound categories: each has a user volume and (but for Unscaled) a configuration scale.
namespace SoundCategory {
inline constexpr int Effects = 0;
inline constexpr int Dialog = 1;   // only one dialog line plays at a time
inline constexpr int Music = 2;
inline constexpr int Unscaled = 3;
inline constexpr int Other = 4;
} // namespace SoundCategory

// Plays the client's sounds from the "sounds" folder through the platform's audio device: by name,
// category, volume and loop flag. Finished buffers are kept for reuse by later plays of the same
// sound; names may be aliases of several sounds. Its settings are restored from "soundmanager.bpf".
class SoundManager : public Singleton<SoundManager>, public Persistable {
    VX_PERSISTABLE(SoundManager)

public:
    template <BinderOf<SoundManager> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("masterVolume", &SoundManager::masterVolume_)
            .bind("scaleMusic", &SoundManager::scaleMusic_)
            .bind("scaleDialog", &SoundManager::scaleDialog_)
            .bind("scaleEffects", &SoundManager::scaleEffects_)
            .bind("scaleOther", &SoundManager::scaleOther_)
            .bind("mute", &SoundManager::mute_);
    }

    struct PlayingSound {
        uint32_t id = 0;
        SoundRecord record;
    };

    SoundManager();
    // A copy has the settings and aliases but none of the sounds: stopping its own sounds when it
    // goes must not stop the original's.
    SoundManager(const SoundManager& other);
    SoundManager& operator=(const SoundManager&) = delete;
    ~SoundManager() override;

    // Each restore starts from scales of 1.0; the restored scales become the configuration scales.
    bool preRestore() override;
    bool onRestored() override;

    // Opens the platform's audio output (16-bit stereo at 22050 Hz). Sounds of an earlier device
    // are dropped. False when there is no device; the game then plays no sounds.
    bool initDevice();

    // Starts a sound and returns its id, or 0 when muted, when a dialog line is already playing
    // and this is one too, or when the sound cannot be loaded.
    uint32_t play(const std::string& fileName, int category, float volume, bool loop);
    // Stops a playing sound; it is recycled by the next update(). False when no sound has that id.
    bool stopSound(uint32_t id);
    void stopLoopingSounds();
    bool findPlaying(uint32_t id, SoundRecord& record) const;

    // Once per frame: moves finished and stopped sounds to the cache.
    void update();
    // Applies every playing sound's attenuation again; call after changing any volume.
    void updateVolumes();

    // The buffer volume (hundredths of a decibel, -10000 to 0) of a sound of the category and own
    // volume under the current master and category volumes.
    int32_t attenuation(int category, float ownVolume);

    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume) { masterVolume_ = volume; }
    float userVolume(int category) const;
    void setUserVolume(int category, float volume) { userVolumes_[category] = volume; }
    float configScale(int category) const;
    bool mute() const { return mute_; }
    void setMute(bool mute) { mute_ = mute; }

    // Replaces the aliases by those read line by line from the stream. Always true.
    bool readAliases(InputStream& stream);
    // The sound name to load for `name`, multiplying `factor` by the chosen entries' factors.
    std::string resolveAlias(const std::string& name, float& factor) const { return aliases_.resolve(name, factor); }
    SoundAliases& aliases() { return aliases_; }

    const std::list<PlayingSound>& playing() const { return playing_; }
    const std::list<SoundRecord>& cache() const { return cache_; }

private:
    bool load(const std::string& name, SoundRecord& record);

    uint32_t nextId_ = 1;
    std::list<PlayingSound> playing_;
    std::list<SoundRecord> cache_;
    float masterVolume_ = 1.0f;
    std::map<int, float> userVolumes_;
    std::map<int, float> configScales_;
    bool mute_ = false;
    SoundAliases aliases_;
    SoundLoader loader_;
    float scaleMusic_ = 1.0f;
    float scaleDialog_ = 1.0f;
    float scaleEffects_ = 1.0f;
    float scaleOther_ = 1.0f;
};

} // namespace vx
