/*
 * Moves sound records between two lists: play() puts a record in playing_, update() shifts it to
 * cache_ once its buffer no longer plays, and a later play() of the same name takes it back.
 * Stopping a sound only stops its buffer and leaves the record for update() to collect. Loudness
 * combines the master, user, configuration and own volumes in attenuation(), and a changed setting
 * needs updateVolumes() to reach sounds already playing.
 */
#include "audio/SoundManager.h"

#include "brask/Trace.h"
#include "brask/io/InputStream.h"
#include "brask/io/PersistableRegistration.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>

namespace vx {

VX_DEFINE_PERSISTABLE(SoundManager)
VX_REGISTER_PERSISTABLE(SoundManager)

SoundManager::SoundManager()
{
    // Relies on the categories being consecutive numbers. Each gets an entry because attenuation()
    // takes a missing one as 0, which is close to silence.
    for (int category = SoundCategory::Effects; category <= SoundCategory::Other; ++category) {
        userVolumes_[category] = 1.0f;
        configScales_[category] = 1.0f;
    }
}

// playing_, cache_, loader_ and nextId_ keep their defaults, so the copy numbers its sounds from 1
// again.
SoundManager::SoundManager(const SoundManager& other)
    : Singleton<SoundManager>(), Persistable(other), masterVolume_(other.masterVolume_),
      userVolumes_(other.userVolumes_), configScales_(other.configScales_), mute_(other.mute_),
      aliases_(other.aliases_), scaleMusic_(other.scaleMusic_), scaleDialog_(other.scaleDialog_),
      scaleEffects_(other.scaleEffects_), scaleOther_(other.scaleOther_)
{
}

SoundManager::~SoundManager()
{
    // Cached buffers had already ended when update() put them there, so only the playing ones are
    // stopped.
    for (auto& sound : playing_)
        sound.record.buffer->stop();
}

bool SoundManager::preRestore()
{
    // Resets only the bound fields; configScales_ keeps its values until onRestored() copies the
    // fields over.
    scaleMusic_ = scaleDialog_ = scaleEffects_ = scaleOther_ = 1.0f;
    return true;
}

bool SoundManager::onRestored()
{
    // Unscaled has no bound field and is left alone here, keeping its 1.0 from the constructor.
    configScales_[SoundCategory::Music] = scaleMusic_;
    configScales_[SoundCategory::Dialog] = scaleDialog_;
    configScales_[SoundCategory::Effects] = scaleEffects_;
    configScales_[SoundCategory::Other] = scaleOther_;
    return true;
}

bool SoundManager::initDevice()
{
    playing_.clear();
    cache_.clear();
    auto& audio = platform::Platform::instance().audio();
    if (!audio.open(platform::AudioFormat{2, 22050, 16})) {
        Trace::print("SOUND: can't open the sound device: %s", audio.error().c_str());
        return false;
    }
    return true;
}

uint32_t SoundManager::play(const std::string& fileName, int category, float volume, bool loop)
{
    if (mute_)
        return 0;
    // Looks at the list and not at buffer status, so a dialog line that has ended still blocks the
    // next one until update() has run.
    if (category == SoundCategory::Dialog &&
        std::any_of(playing_.begin(), playing_.end(),
            [](const PlayingSound& s) { return s.record.category == SoundCategory::Dialog; }))
        return 0;

    float factor = 1.0f;
    // The alias is resolved before the cache is searched, so records are cached under the chosen
    // sound's name, not the alias.
    const std::string name = resolveAlias(fileName, factor);
    // Without a device no buffer can be made: a file read for nothing would only fail after its
    // decoding, and send the search on to a file of another kind that is not there.
    if (!platform::Platform::instance().audio().isOpen()) {
        Trace::print("SOUND: no sound device to play %s", name.c_str());
        return 0;
    }

    PlayingSound sound;
    auto cached = std::find_if(cache_.begin(), cache_.end(), [&](const SoundRecord& r) { return r.name == name; });
    if (cached != cache_.end()) {
        // Taken out of the cache while it plays, so an overlapping play of the same name gets a
        // buffer of its own. The reused buffer has to be rewound, as it may stand anywhere after
        // its last use.
        sound.record = std::move(*cached);
        cache_.erase(cached);
        sound.record.buffer->setPosition(0);
        Trace::print("sound cache hit");
    } else if (!load(name, sound.record)) {
        return 0;
    }

    SoundRecord& record = sound.record;
    record.name = name;
    // Kept without the master and category volumes, so that updateVolumes() can combine it with
    // their current values later.
    record.volume = factor * volume;
    record.loop = loop;
    record.category = category;
    record.buffer->play(loop);
    record.buffer->setVolume(attenuation(category, record.volume));
    Trace::print("play sound %s at %0.2f", name.c_str(), static_cast<double>(record.volume));

    // Ids start at 1, because 0 is the answer when no sound was started.
    sound.id = nextId_++;
    playing_.push_back(std::move(sound));
    return playing_.back().id;
}

bool SoundManager::stopSound(uint32_t id)
{
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const PlayingSound& s) { return s.id == id; });
    if (it == playing_.end())
        return false;
    it->record.buffer->stop();
    return true;
}

void SoundManager::stopLoopingSounds()
{
    for (auto& sound : playing_) {
        if (sound.record.loop)
            sound.record.buffer->stop();
    }
}

bool SoundManager::findPlaying(uint32_t id, SoundRecord& record) const
{
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const PlayingSound& s) { return s.id == id; });
    if (it == playing_.end())
        return false;
    record = it->record;
    return true;
}

void SoundManager::update()
{
    for (auto it = playing_.begin(); it != playing_.end();) {
        // A status of 0 counts as no longer playing. The record is moved out before its node is
        // erased, and erase() already gives the next position, so only the other branch advances.
        if (it->record.buffer->status() == 0) {
            cache_.push_back(std::move(it->record));
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }
}

void SoundManager::updateVolumes()
{
    for (auto& sound : playing_)
        sound.record.buffer->setVolume(attenuation(sound.record.category, sound.record.volume));
}

int32_t SoundManager::attenuation(int category, float ownVolume)
{
    // A category missing from either map counts as a new entry of 0.
    const float x = configScales_[category] * (masterVolume_ * userVolumes_[category]) * ownVolume;
    // The result grows about a hundredfold as x falls by 1: x = 1 gives -99, x = 0.5 gives -999
    // and x = 0 gives -9987. A negative x would go beyond that and is cut to -10000.
    const double a = std::pow(2.718, (2.0 - static_cast<double>(x)) * 4.605);
    // Past -10000 is silence anyway; bounding keeps negative volumes from overflowing.
    return -static_cast<int32_t>(a <= 10000.0 ? a : 10000.0);
}

float SoundManager::userVolume(int category) const
{
    // find() adds no entry for an unknown category, unlike the lookups in attenuation().
    auto it = userVolumes_.find(category);
    return it == userVolumes_.end() ? 0.0f : it->second;
}

float SoundManager::configScale(int category) const
{
    auto it = configScales_.find(category);
    return it == configScales_.end() ? 0.0f : it->second;
}

bool SoundManager::readAliases(InputStream& stream)
{
    aliases_.clear();
    char line[1024];
    while (stream.readLine(line, sizeof line))
        aliases_.parseLine(line);
    return true;
}

bool SoundManager::load(const std::string& name, SoundRecord& record)
{
    // The WAV file is tried after any Ogg failure, a missing file or a failed decode alike. The
    // Ogg failure is logged even when the WAV then loads.
    return loader_.loadOggSound(name + ".ogg", record) || loader_.loadWavSound(name + ".wav", record);
}

} // namespace vx
