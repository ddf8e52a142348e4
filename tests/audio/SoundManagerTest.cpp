/*
 * Drives the sound manager on a headless audio device with a clock that the tests move by hand. A
 * play call resolves aliases, looks for the Ogg form and then the WAV form, in loose files or in
 * the open archive, and returns an id, with 0 meaning that nothing started. Sounds stay in the
 * playing list until update moves the finished or stopped ones to a cache, from which a later play
 * of the same name takes its buffer. The data root and the archive belong to a process-wide
 * instance, so tests that change them put them back.
 */
#include "audio/SoundManager.h"

#include "TestSounds.h"
#include "barpack/BarPacker.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/FileInput.h"
#include "support/Persistence.h"
#include "platform/headless/HeadlessSoundBuffer.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>


using namespace vx;
using platform::AudioEvent;
using platform::SoundBuffer;

namespace {

std::string text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

int count(const std::string& haystack, const std::string& needle)
{
    int n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (size_t at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

// A data folder of loose sounds and a fresh manager on an open headless device.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest()
    {
        auto tone = [](int, int64_t f) { return (f % 50) / 100.0f; };
        dir.write("data/sounds/tick.ogg", text(test::makeOgg(1, 22050, 2205, tone)));   // 0.1 s
        dir.write("data/sounds/song.ogg", text(test::makeOgg(2, 22050, 44100, tone)));  // 2 s
        dir.write("data/sounds/boom.wav", text(test::makeWav(1, 11025, 1103, tone)));   // 0.1 s
        dir.write("data/sounds/ui/click.wav", text(test::makeWav(2, 22050, 441, tone)));
        // The Ogg of this pair is broken and the WAV is good, which sets up the fallback from one
        // to the other.
        dir.write("data/sounds/both.ogg", "not an ogg file");
        dir.write("data/sounds/both.wav", text(test::makeWav(1, 22050, 100, tone)));
        // A valid WAV outside the sounds folder: if a name could reach it, it would play, so a
        // refusal must come from the name.
        dir.write("data/secret.wav", text(test::makeWav(1, 22050, 100, tone)));
        archives.setDataRoot(dir.file("data"));
        // An ASSERT cannot be used in a constructor because it returns, so a failed device shows
        // here as an ordinary expectation.
        EXPECT_TRUE(manager.initDevice());
    }
    ~SoundManagerTest() override
    {
        archives.archive().open(""); // closed again
        // The instance outlives this test while the temporary folder does not, so the root must
        // stop pointing there.
        archives.setDataRoot(".");
    }

    std::string log() { return guard.debugOutput().text(); }
    // Gives the events of one kind in the order they happened, since the start or the last
    // clearEvents.
    std::vector<AudioEvent> events(AudioEvent::Kind kind)
    {
        std::vector<AudioEvent> found;
        for (const auto& e : guard.audio().events())
            if (e.kind == kind)
                found.push_back(e);
        return found;
    }

    // Members are destroyed in reverse order, so the manager goes before the platform it plays on.
    test::PlatformGuard guard;
    test::TempDir dir;
    ArchiveManager& archives = *ArchiveManager::instance();
    SoundManager manager;
};

TEST_F(SoundManagerTest, PlaysOggThenWavAndLogsIt)
{
    const uint32_t tick = manager.play("tick", SoundCategory::Effects, 1.0f, false);
    const uint32_t boom = manager.play("boom", SoundCategory::Other, 0.5f, true);
    const uint32_t click = manager.play("ui/click", SoundCategory::Effects, 1.0f, false);
    // Ids count up from 1 in the order of the successful plays.
    EXPECT_EQ(tick, 1u);
    EXPECT_EQ(boom, 2u);
    EXPECT_EQ(click, 3u);

    SoundRecord record;
    ASSERT_TRUE(manager.findPlaying(boom, record));
    EXPECT_EQ(record.name, "boom");
    EXPECT_EQ(record.size, 1103u * 2);
    EXPECT_FLOAT_EQ(record.volume, 0.5f);
    EXPECT_TRUE(record.loop);
    EXPECT_EQ(record.category, SoundCategory::Other);
    EXPECT_EQ(record.buffer->status(), SoundBuffer::statusPlaying | SoundBuffer::statusLooping);

    auto plays = events(AudioEvent::Kind::Play);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_TRUE(plays[1].loop);
    auto volumes = events(AudioEvent::Kind::Volume);
    ASSERT_EQ(volumes.size(), 3u);
    // Full volume is not 0 but -99, and half volume is -999; the curve is worked out in the
    // attenuation test below.
    EXPECT_EQ(volumes[0].value, -99);
    EXPECT_EQ(volumes[1].value, -999);

    EXPECT_NE(log().find("play sound tick at 1.00"), std::string::npos);
    EXPECT_NE(log().find("play sound boom at 0.50"), std::string::npos);
    // "boom" has no Ogg form: that attempt is logged before the WAV plays.
    EXPECT_NE(log().find("SOUND: createFromOgg: can't load sound 'boom.ogg'"), std::string::npos);
}

TEST_F(SoundManagerTest, NothingStartsWhenMutedMissingBrokenOrOutsideTheFolder)
{
    manager.setMute(true);
    EXPECT_EQ(manager.play("tick", SoundCategory::Effects, 1.0f, false), 0u);
    manager.setMute(false);

    EXPECT_EQ(manager.play("nothing", SoundCategory::Effects, 1.0f, false), 0u);
    EXPECT_NE(log().find("SOUND: createFromOgg: can't load sound 'nothing.ogg'"), std::string::npos);
    EXPECT_NE(log().find("SOUND: createFromWAV: can't load sound 'nothing.wav'"), std::string::npos);

    // These names climb out of the folder, are absolute, are empty or have an empty path part. The
    // third climbs only after entering a real subfolder, so checking the start of a name is not
    // enough.
    for (const char* name : {"../secret", "/etc/passwd", "ui/../../secret", "", "ui//click"})
        EXPECT_EQ(manager.play(name, SoundCategory::Effects, 1.0f, false), 0u) << name;
    // Covers every attempt so far: a refused play must not leave even an unused buffer behind.
    EXPECT_EQ(guard.audio().buffersCreated(), 0);
    EXPECT_TRUE(manager.playing().empty());

    // An Ogg that does not decode falls back to the WAV of the same name.
    const uint32_t id = manager.play("both", SoundCategory::Effects, 1.0f, false);
    ASSERT_NE(id, 0u);
    SoundRecord record;
    ASSERT_TRUE(manager.findPlaying(id, record));
    // 100 mono frames of 2 bytes: the size of the WAV.
    EXPECT_EQ(record.size, 200u);
    EXPECT_NE(log().find("error reading vorbis header"), std::string::npos);
}

// With the device gone (none to open on the machine), the trace names the sound that was not
// played, never a file of another kind that was looked for in vain.
TEST_F(SoundManagerTest, WithoutADeviceTheTraceNamesTheSoundNotAFileItIsNot)
{
    // The device was opened by the fixture, so this is a device lost later and not one that never
    // opened.
    guard.audio().close();
    for (const char* name : {"tick", "song", "ui/click"})
        EXPECT_EQ(manager.play(name, SoundCategory::Effects, 1.0f, false), 0u) << name;
    EXPECT_EQ(guard.audio().buffersCreated(), 0);
    // Both sounds exist as Ogg only. Trying the WAV after the device failed would log a missing
    // file and hide the real cause.
    EXPECT_EQ(log().find("tick.wav"), std::string::npos) << log();
    EXPECT_EQ(log().find("song.wav"), std::string::npos) << log();
    for (const char* name : {"tick", "song", "ui/click"})
        EXPECT_NE(log().find(std::string("SOUND: no sound device to play ") + name), std::string::npos) << log();
}

TEST_F(SoundManagerTest, OnlyOneDialogLineAtATime)
{
    const uint32_t first = manager.play("tick", SoundCategory::Dialog, 1.0f, false);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(manager.play("song", SoundCategory::Dialog, 1.0f, false), 0u);
    // The limit holds within the Dialog category only; the same sound starts at once as an effect.
    EXPECT_NE(manager.play("song", SoundCategory::Effects, 1.0f, false), 0u);
    // Finished but not yet recycled still counts as playing.
    guard.clock().advanceMs(200);
    EXPECT_EQ(manager.play("song", SoundCategory::Dialog, 1.0f, false), 0u);
    // Update takes the finished line off the playing list, and only that makes room for the next
    // one.
    manager.update();
    EXPECT_NE(manager.play("song", SoundCategory::Dialog, 1.0f, false), 0u);
}

TEST_F(SoundManagerTest, FinishedBuffersAreCachedAndReusedByName)
{
    const uint32_t a = manager.play("tick", SoundCategory::Effects, 1.0f, false);
    const uint32_t b = manager.play("tick", SoundCategory::Effects, 1.0f, false);
    manager.play("song", SoundCategory::Music, 1.0f, false);
    // Two overlapping plays of one name need a buffer each, as a buffer has a single play
    // position.
    EXPECT_EQ(guard.audio().buffersCreated(), 3);
    manager.update();
    EXPECT_EQ(manager.playing().size(), 3u);

    guard.clock().advanceMs(150); // the ticks are over, the song is not
    manager.update();
    ASSERT_EQ(manager.cache().size(), 2u);
    EXPECT_EQ(manager.cache().front().name, "tick");
    EXPECT_EQ(manager.cache().back().name, "tick");
    ASSERT_EQ(manager.playing().size(), 1u);
    // An id ends with its record: once recycled, it no longer stops anything, even though the
    // buffer lives on in the cache.
    EXPECT_FALSE(manager.stopSound(a));
    EXPECT_FALSE(manager.stopSound(b));

    // Leaves only the events of the two replays below to be counted.
    guard.audio().clearEvents();
    // Loop and volume differ from the first plays, so settings left over in a cached buffer would
    // show.
    const uint32_t c = manager.play("tick", SoundCategory::Effects, 0.5f, true);
    const uint32_t d = manager.play("tick", SoundCategory::Effects, 1.0f, false);
    EXPECT_EQ(c, 4u);
    EXPECT_EQ(d, 5u);
    // Still 3: both replays took their buffers from the cache, which is empty afterwards.
    EXPECT_EQ(guard.audio().buffersCreated(), 3);
    EXPECT_TRUE(manager.cache().empty());
    EXPECT_EQ(count(log(), "sound cache hit"), 2);
    // Rewound, then played with the new record's settings.
    auto positions = events(AudioEvent::Kind::Position);
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_EQ(positions[0].value, 0);
    SoundRecord record;
    ASSERT_TRUE(manager.findPlaying(c, record));
    EXPECT_TRUE(record.loop);
    EXPECT_FLOAT_EQ(record.volume, 0.5f);

    // A buffer of another name is never taken for this one.
    guard.clock().advanceMs(150);
    // The tick that does not loop is over and returns to the cache, so a buffer is on offer when
    // "boom" is asked for. The count going to 4 shows that it was not taken.
    manager.update();
    manager.play("boom", SoundCategory::Effects, 1.0f, false);
    EXPECT_EQ(guard.audio().buffersCreated(), 4);
}

TEST_F(SoundManagerTest, StoppedSoundsAreRecycledByTheNextUpdate)
{
    const uint32_t once = manager.play("song", SoundCategory::Music, 1.0f, false);
    const uint32_t loop1 = manager.play("song", SoundCategory::Music, 1.0f, true);
    const uint32_t loop2 = manager.play("tick", SoundCategory::Effects, 1.0f, true);
    EXPECT_FALSE(manager.stopSound(99));
    EXPECT_TRUE(manager.stopSound(loop1));
    // Stopping leaves the sound in the playing list; the next update is what removes it.
    EXPECT_EQ(manager.playing().size(), 3u);
    manager.update();
    EXPECT_EQ(manager.playing().size(), 2u);
    EXPECT_EQ(manager.cache().size(), 1u);

    // Ten seconds outlast the two-second song by far, so only the loop can still be playing.
    guard.clock().advanceMs(10000); // a looping sound never finishes by itself
    manager.update();
    SoundRecord record;
    EXPECT_FALSE(manager.findPlaying(once, record));
    EXPECT_TRUE(manager.findPlaying(loop2, record));
    manager.stopLoopingSounds();
    manager.update();
    EXPECT_TRUE(manager.playing().empty());
    // All three buffers end up in the cache, whether their sound was stopped by id, ran out, or
    // was stopped as a loop.
    EXPECT_EQ(manager.cache().size(), 3u);
}

TEST_F(SoundManagerTest, AttenuationFollowsEveryFactor)
{
    struct Case {
        float master, user, own;
        int32_t volume;
    };
    // With x as the product of all factors, the result is -(2.718 ^ ((2 - x) * 4.605)), cut to a
    // whole number. For x = 1 the power is about 99.9, giving -99; for x = 0.5 it is about 999.02,
    // giving -999. Above 2 the power drops below 1 and gives 0 at x = 4, while a negative x is
    // held at -10000.
    const Case cases[] = {
        {1, 1, 1, -99}, {1, 1, 0.5f, -999}, {0.5f, 1, 1, -999}, {1, 0.5f, 1, -999},
        {0, 1, 1, -9987}, {1, 1, 0, -9987}, {1, 2, 1, -1}, {1, 1, 4, 0}, {1, 1, -3, -10000},
    };
    for (const Case& c : cases) {
        manager.setMasterVolume(c.master);
        manager.setUserVolume(SoundCategory::Effects, c.user);
        EXPECT_EQ(manager.attenuation(SoundCategory::Effects, c.own), c.volume)
            << c.master << " " << c.user << " " << c.own;
    }
    // A category without volumes is silent.
    manager.setMasterVolume(1);
    // The missing volume counts as a factor of 0, so the result equals that of the zero rows
    // above.
    EXPECT_EQ(manager.attenuation(9, 1.0f), -9987);
}

TEST_F(SoundManagerTest, VolumeChangesReachPlayingSounds)
{
    const uint32_t music = manager.play("song", SoundCategory::Music, 1.0f, true);
    manager.play("tick", SoundCategory::Effects, 0.5f, true);
    guard.audio().clearEvents();
    manager.setUserVolume(SoundCategory::Music, 0.5f);
    manager.updateVolumes();
    auto volumes = events(AudioEvent::Kind::Volume);
    // One event for each playing sound, from the two calls together.
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[0].value, -999);
    // The effect's user volume did not change; its value comes from its own 0.5, which the update
    // must not lose.
    EXPECT_EQ(volumes[1].value, -999);
    SoundRecord record;
    ASSERT_TRUE(manager.findPlaying(music, record));
    EXPECT_EQ(record.buffer->volume(), -999);
}

TEST_F(SoundManagerTest, AliasesChooseTheSoundAndItsLoudness)
{
    dir.write("config/aliases",
        "# sound aliases\n"
        "\n"
        "click = tick[50]\n"
        "loud = click\n"
        "broken=tick\n");
    FileInput aliases(dir.file("config/aliases"));
    EXPECT_TRUE(manager.readAliases(aliases));
    // The last line has no white space before "=" and is ignored, which leaves two aliases.
    EXPECT_EQ(manager.aliases().size(), 2u);

    const uint32_t id = manager.play("loud", SoundCategory::Effects, 0.8f, false);
    SoundRecord record;
    ASSERT_TRUE(manager.findPlaying(id, record));
    // The record carries the name at the end of the chain, loud to click to tick, so the cache is
    // searched by the real sound.
    EXPECT_EQ(record.name, "tick");
    // The requested 0.8 times the 0.5 from "tick[50]".
    EXPECT_FLOAT_EQ(record.volume, 0.4f);
    EXPECT_NE(log().find("play sound tick at 0.40"), std::string::npos);
    // With its line ignored, "broken" is taken as a plain sound name, and no such file exists.
    EXPECT_EQ(manager.play("broken", SoundCategory::Effects, 1.0f, false), 0u);

    // Reading again replaces the aliases.
    dir.write("config/aliases", "other = boom\n");
    FileInput again(dir.file("config/aliases"));
    manager.readAliases(again);
    EXPECT_EQ(manager.aliases().size(), 1u);
    EXPECT_EQ(manager.aliases().find("click"), nullptr);
}

TEST_F(SoundManagerTest, WithTheArchiveOpenSoundsComeFromItsMembersOnly)
{
    auto tone = [](int, int64_t f) { return (f % 30) / 60.0f; };
    const auto wav = test::makeWav(1, 8000, 800, tone);
    std::string archive, error;
    // The member after the WAV is a longer WAV: a read past the member would show in the size.
    ASSERT_TRUE(BarPacker::build({{"sounds/zap.ogg", text(test::makeOgg(2, 22050, 22050, tone))},
                                     {"sounds/ping.wav", text(wav)},
                                     {"sounds/pong.wav", text(test::makeWav(1, 8000, 8000, tone))},
                                     {"sounds/hollow.wav", ""}},
        archive, error))
        << error;
    ASSERT_TRUE(archives.archive().open(dir.write("Vantorix.bar", archive)));

    SoundRecord record;
    uint32_t id = manager.play("ZAP", SoundCategory::Effects, 1.0f, false); // look-ups ignore case
    ASSERT_TRUE(manager.findPlaying(id, record));
    // 22050 stereo frames of 4 bytes each.
    EXPECT_EQ(record.size, 22050u * 4);
    EXPECT_EQ(record.length, 1u);

    id = manager.play("ping", SoundCategory::Effects, 1.0f, false);
    ASSERT_TRUE(manager.findPlaying(id, record));
    // 800 frames, not the 8000 of the next member, so reading stopped at the member's end.
    EXPECT_EQ(record.size, 800u * 2);
    auto samples = test::samplesOf(dynamic_cast<platform::HeadlessSoundBuffer&>(*record.buffer).data());
    ASSERT_EQ(samples.size(), 800u);
    // Frame 29 is the top of the 30-frame ramp: 29 / 60 * 32767 is cut to 15837.
    EXPECT_EQ(samples[29], static_cast<int16_t>(29 / 60.0f * 32767.0f));

    // Loose files do not count while the archive is open, and an empty member is no sound.
    EXPECT_EQ(manager.play("tick", SoundCategory::Effects, 1.0f, false), 0u);
    EXPECT_EQ(manager.play("hollow", SoundCategory::Effects, 1.0f, false), 0u);
    EXPECT_NE(log().find("SOUND: createFromWAV: can't load sound 'hollow.wav'"), std::string::npos);
}

TEST_F(SoundManagerTest, SettingsAreRestoredWithScalesFreshEachTime)
{
    // Wraps the settings in a complete document; a document that gives no reader counts as a
    // failed restore.
    auto restore = [&](const std::string& body) {
        auto reader = test::readerOf("A0\nobject SoundManager {" + body + "}");
        return reader && manager.restoreFromReader(*reader);
    };
    ASSERT_TRUE(restore("masterVolume = 0.5; scaleMusic = 0.25; scaleDialog = 0.75; scaleEffects = 0.8; "
                        "scaleOther = 0.1; mute = true;"));
    EXPECT_FLOAT_EQ(manager.masterVolume(), 0.5f);
    EXPECT_TRUE(manager.mute());
    EXPECT_FLOAT_EQ(manager.configScale(SoundCategory::Music), 0.25f);
    EXPECT_FLOAT_EQ(manager.configScale(SoundCategory::Dialog), 0.75f);
    EXPECT_FLOAT_EQ(manager.configScale(SoundCategory::Effects), 0.8f);
    EXPECT_FLOAT_EQ(manager.configScale(SoundCategory::Other), 0.1f);
    // This category has no key in the document and stays at 1.
    EXPECT_FLOAT_EQ(manager.configScale(SoundCategory::Unscaled), 1.0f);
    // 0.8 effects scale × 0.5 master: x = 0.4.
    EXPECT_EQ(manager.attenuation(SoundCategory::Effects, 1.0f), -static_cast<int32_t>(std::pow(2.718, 1.6 * 4.605)));

    // A document without a scale leaves it at 1.0, whatever an earlier one said; other keys keep
    // their values.
    ASSERT_TRUE(restore("scaleMusic = 0.5;"));
    EXPECT_FLOAT_EQ(manager.configScale(SoundCategory::Music), 0.5f);
    EXPECT_FLOAT_EQ(manager.configScale(SoundCategory::Dialog), 1.0f);
    // Master volume and mute still hold the values of the first document, unlike the scales.
    EXPECT_FLOAT_EQ(manager.masterVolume(), 0.5f);
    EXPECT_TRUE(manager.mute());
}

TEST_F(SoundManagerTest, WritesItsKeysInOrderAndCopiesOnlySettings)
{
    manager.setMasterVolume(0.5f);
    const std::string document = test::documentOf(manager);
    const char* keys[] = {"masterVolume", "scaleMusic", "scaleDialog", "scaleEffects", "scaleOther", "mute"};
    size_t at = 0;
    for (const char* key : keys) {
        // Each search starts at the previous hit, so a key written out of order is not found.
        size_t found = document.find(key, at);
        ASSERT_NE(found, std::string::npos) << key << " in " << document;
        at = found;
    }

    manager.aliases().parseLine("click = tick");
    // A looping sound cannot run out, so if it has stopped at the end of the test, the copy
    // stopped it.
    const uint32_t id = manager.play("click", SoundCategory::Effects, 1.0f, true);
    {
        auto copy = manager.clone();
        auto& clone = dynamic_cast<SoundManager&>(*copy);
        EXPECT_FLOAT_EQ(clone.masterVolume(), 0.5f);
        EXPECT_NE(clone.aliases().find("click"), nullptr);
        // Aliases and volumes go into the copy, but running sounds stay with the original, so
        // destroying the copy has nothing to stop.
        EXPECT_TRUE(clone.playing().empty());
    }
    SoundRecord record;
    ASSERT_TRUE(manager.findPlaying(id, record));
    EXPECT_NE(record.buffer->status(), 0u); // the copy going did not stop it
}

TEST(SoundManagerDevice, NoDeviceNoSounds)
{
    test::PlatformGuard guard;
    SoundManager manager;
    // Playing before initDevice is allowed and gives 0.
    EXPECT_EQ(manager.play("tick", SoundCategory::Effects, 1.0f, false), 0u);
    guard.audio().failOpen = true;
    EXPECT_FALSE(manager.initDevice());
    EXPECT_NE(guard.debugOutput().text().find("SOUND: can't open the sound device"), std::string::npos);
}

} // namespace

namespace {

// The configuration shipped in data/ is read the way start-up reads it.
TEST(SoundManagerConfiguration, ShippedDocumentsRead)
{
    test::PlatformGuard guard;
    const char* source = std::getenv("VX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // A separate manager and not the shared instance, so the changed root ends with this test.
    ArchiveManager archives;
    archives.setDataRoot(std::string(source) + "/data");
    SoundManager manager;
    // A value unlike the shipped one, so the 1.0 below must have come from the document.
    manager.setMasterVolume(0.3f);

    std::shared_ptr<ScopedReader> reader;
    ASSERT_TRUE(archives.openReader(reader, ArchiveManager::Config, "soundmanager.bpf"));
    ASSERT_TRUE(manager.restoreFromReader(*reader));
    EXPECT_FLOAT_EQ(manager.masterVolume(), 1.0f);
    EXPECT_FALSE(manager.mute());

    std::shared_ptr<InputStream> aliases;
    uint32_t size = 0;
    ASSERT_TRUE(archives.openFile(aliases, size, ArchiveManager::Config, "aliases"));
    // Planted before the read to show that reading replaces the table instead of adding to it.
    manager.aliases().parseLine("stale = old");
    EXPECT_TRUE(manager.readAliases(*aliases));
    EXPECT_EQ(manager.aliases().find("stale"), nullptr);
}

} // namespace

// The sounds the game plays by name, as it finds them in the shipped data: the log control's chat
// chime, the playback's looping music and the chime of turn editing.
struct ShippedSound {
    const char* name;
    int category;
    bool loop;
    // Compared with the record's length, which drops fractions: 0 stands for anything under a
    // second.
    uint32_t seconds; // whole seconds
};

class ShippedSounds : public ::testing::TestWithParam<ShippedSound> {};

TEST_P(ShippedSounds, FoundByNameShortAudibleAndUnclipped)
{
    const ShippedSound& sound = GetParam();
    test::PlatformGuard guard;
    const char* source = std::getenv("VX_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    ArchiveManager& archives = *ArchiveManager::instance();
    const std::string oldRoot = archives.dataRoot();
    archives.setDataRoot(std::string(source) + "/data");
    SoundManager manager;
    ASSERT_TRUE(manager.initDevice());

    const uint32_t id = manager.play(sound.name, sound.category, 1.0f, sound.loop);
    // The sound is already loaded, so the shared root goes back now, before the assertions below
    // can return early.
    archives.setDataRoot(oldRoot);
    ASSERT_NE(id, 0u) << guard.debugOutput().text();
    SoundRecord record;
    ASSERT_TRUE(manager.findPlaying(id, record));
    EXPECT_EQ(record.name, sound.name);
    EXPECT_EQ(record.loop, sound.loop);
    EXPECT_EQ(record.length, sound.seconds);
    // Cast as a pointer, so another kind of buffer gives null and a clear failure instead of an
    // exception.
    auto* buffer = dynamic_cast<platform::HeadlessSoundBuffer*>(record.buffer.get());
    ASSERT_NE(buffer, nullptr);
    const std::vector<int16_t> samples = test::samplesOf(buffer->data());
    ASSERT_GT(samples.size(), 1000u);
    // Kept as an int, because the magnitude of -32768 does not fit in 16 bits.
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 4000);
    // A peak under 32000 stays clear of the 16-bit limit of 32767, where clipped samples would
    // sit.
    EXPECT_LT(peak, 32000);
    if (sound.loop) {
        // A loop runs from its last sample on into its first: no jump there.
        const int jump = std::abs(static_cast<int>(samples.front()) - static_cast<int>(samples.back()));
        // The allowed step grows with the loudness: a peak of 16000 allows a jump of less than
        // 2000.
        EXPECT_LT(jump, peak / 8);
    }
    manager.stopSound(id);
}

INSTANTIATE_TEST_SUITE_P(Game, ShippedSounds,
    ::testing::Values(ShippedSound{"ui/chat", SoundCategory::Unscaled, false, 0},
        ShippedSound{"background", SoundCategory::Effects, true, 8},
        ShippedSound{"acceptingOrders", SoundCategory::Unscaled, false, 1}),
    [](const ::testing::TestParamInfo<ShippedSound>& info) {
        // GoogleTest does not accept a slash in a parameter name, so "ui/chat" becomes "ui_chat".
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), '/', '_');
        return name;
    });
