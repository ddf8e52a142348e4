/*
 * Checks simulated sound playback whose progress depends only on a clock the tests move by hand,
 * so positions can be compared exactly and nothing waits. Each test gets a guard that installs
 * headless services and the manual clock, then an opened device that creates the buffers. A buffer
 * works out its position and status from the time that has passed, while the device records calls
 * as events and can be told to fail.
 */
#include "platform/headless/HeadlessSoundBuffer.h"

#include "platform/ManualClock.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

using namespace vx::platform;

namespace {

// Mono 16-bit at 1000 Hz: 2 bytes per millisecond, so positions read as milliseconds × 2.
const AudioFormat slowMono{1, 1000, 16};

// Fresh headless services with a manual clock (the platform library has no trace to reset).
class Guard {
public:
    // The backend is selected first, so that the manual clock goes into the fresh services. The
    // raw pointer is taken before the move because the platform owns the clock from then on.
    Guard()
    {
        auto& p = Platform::instance();
        p.select(Backend::Headless);
        auto clock = std::make_unique<ManualClock>();
        clock_ = clock.get();
        p.setClock(std::move(clock));
    }
    // Selecting the backend again leaves fresh services for whichever test comes next.
    ~Guard() { Platform::instance().select(Backend::Headless); }
    ManualClock& clock() { return *clock_; }
    HeadlessAudioDevice& audio() { return dynamic_cast<HeadlessAudioDevice&>(Platform::instance().audio()); }

private:
    // Not owned; usable as long as the platform keeps the clock installed by the constructor.
    ManualClock* clock_ = nullptr;
};

class HeadlessAudio : public ::testing::Test {
protected:
    // The device must be open before a test asks for buffers, since a closed one gives none. Its
    // own format does not limit theirs: each buffer brings its format along.
    HeadlessAudio() { EXPECT_TRUE(guard.audio().open(AudioFormat{})); }

    std::shared_ptr<SoundBuffer> buffer(size_t bytes, const AudioFormat& format = slowMono)
    {
        auto b = guard.audio().createBuffer(format, bytes);
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // recorded here and the null pointer is still returned.
        EXPECT_NE(b, nullptr);
        return b;
    }

    Guard guard;
};

TEST_F(HeadlessAudio, OnceThroughFinishesAtTheEndAndStandsAtTheStart)
{
    auto b = buffer(200); // 100 ms
    b->play(false);
    EXPECT_EQ(b->status(), SoundBuffer::statusPlaying);
    guard.clock().advanceMs(40);
    EXPECT_EQ(b->position(), 80u);
    // 40 + 59 = 99 ms, one short of the end, so the buffer still plays. The next millisecond
    // finishes it exactly at 100.
    guard.clock().advanceMs(59);
    EXPECT_EQ(b->status(), SoundBuffer::statusPlaying);
    guard.clock().advanceMs(1);
    EXPECT_EQ(b->status(), 0u);
    EXPECT_EQ(b->position(), 0u);
    // A finished buffer plays again from its start.
    b->play(false);
    guard.clock().advanceMs(10);
    EXPECT_EQ(b->position(), 20u);
}

TEST_F(HeadlessAudio, LoopingWrapsUntilStopped)
{
    auto b = buffer(200);
    b->play(true);
    // 250 ms are 500 bytes, which is two full rounds of 200 and 100 bytes into the third.
    guard.clock().advanceMs(250);
    EXPECT_EQ(b->status(), SoundBuffer::statusPlaying | SoundBuffer::statusLooping);
    EXPECT_EQ(b->position(), 100u);
    // Stopping keeps the position, unlike reaching the end, which goes back to 0.
    b->stop();
    guard.clock().advanceMs(10);
    EXPECT_EQ(b->status(), 0u);
    EXPECT_EQ(b->position(), 100u);
}

TEST_F(HeadlessAudio, PositionsAdvanceInWholeFramesWithoutLosingTime)
{
    // 4000 bytes are 1000 frames, about 45 ms, so the 15 ms below stay clear of the end.
    auto b = buffer(4000, AudioFormat{2, 22050, 16});
    b->play(false);
    // 15 µs is a third of a frame at 22050 Hz: looking often must not lose or gain the fractions.
    for (int i = 0; i < 1000; ++i) {
        guard.clock().advanceUs(15);
        // The result is ignored on purpose. If a look rounded down to whole frames and counted on
        // from there, each step of 0.33 frames would be lost and the position would stay at 0.
        b->position();
    }
    // 15 ms = 330.75 frames: 330 whole frames of 4 bytes.
    EXPECT_EQ(b->position(), 330u * 4);
}

TEST_F(HeadlessAudio, RecordsPlayStopVolumeAndPosition)
{
    auto a = buffer(20);
    auto b = buffer(20);
    a->play(true);
    // Both volumes lie outside the range, and the events hold the clamped values, not the ones
    // passed in.
    b->setVolume(-20000);
    b->setVolume(5);
    b->setPosition(7); // rounded down to the frame at 6
    a->stop();
    const auto& e = guard.audio().events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].kind, AudioEvent::Kind::Play);
    // Buffers are numbered from 1 in the order they were created, so a is 1 and b is 2.
    EXPECT_EQ(e[0].buffer, 1);
    EXPECT_TRUE(e[0].loop);
    EXPECT_EQ(e[1].kind, AudioEvent::Kind::Volume);
    EXPECT_EQ(e[1].buffer, 2);
    EXPECT_EQ(e[1].value, SoundBuffer::volumeMin);
    EXPECT_EQ(e[2].value, SoundBuffer::volumeMax);
    EXPECT_EQ(e[3].kind, AudioEvent::Kind::Position);
    EXPECT_EQ(e[3].value, 6);
    EXPECT_EQ(e[4].kind, AudioEvent::Kind::Stop);
    EXPECT_EQ(e[4].buffer, 1);
}

TEST_F(HeadlessAudio, LockedBytesAreTheBuffer)
{
    auto b = buffer(7, AudioFormat{2, 8000, 16}); // rounded down to one 4-byte frame
    ASSERT_EQ(b->size(), 4u);
    auto bytes = b->lock();
    ASSERT_EQ(bytes.size(), 4u);
    bytes[3] = 0x7f;
    b->unlock();
    // The cast gives access to the stored bytes without another lock, which proves that the write
    // went into the buffer and not into a copy.
    auto& headless = dynamic_cast<HeadlessSoundBuffer&>(*b);
    EXPECT_FALSE(headless.locked());
    EXPECT_EQ(headless.data()[3], 0x7f);
}

TEST_F(HeadlessAudio, FailuresAndClosingAreReported)
{
    auto& audio = guard.audio();
    // Only one thing is wrong in each request: 8 bits per sample, no channels, 3 bytes where a
    // frame needs 4, and one byte over the limit.
    EXPECT_EQ(audio.createBuffer(AudioFormat{2, 22050, 8}, 100), nullptr);
    EXPECT_EQ(audio.createBuffer(AudioFormat{0, 22050, 16}, 100), nullptr);
    EXPECT_EQ(audio.createBuffer(AudioFormat{2, 22050, 16}, 3), nullptr); // less than a frame
    EXPECT_EQ(audio.createBuffer(AudioFormat{2, 22050, 16}, AudioDevice::maxBufferBytes + 1), nullptr);
    audio.failCreateBuffer = true;
    EXPECT_EQ(audio.createBuffer(slowMono, 100), nullptr);
    audio.failCreateBuffer = false;

    auto b = buffer(200);
    b->play(true);
    // Closing ends the playback of a buffer the test still holds. The object stays usable, but
    // playing it has no effect.
    audio.close();
    EXPECT_EQ(b->status(), 0u);
    EXPECT_EQ(audio.createBuffer(slowMono, 100), nullptr);
    b->play(true); // a closed device plays nothing
    EXPECT_EQ(b->status(), 0u);

    audio.failOpen = true;
    EXPECT_FALSE(audio.open(AudioFormat{}));
    EXPECT_FALSE(audio.error().empty());
}

TEST(SoundBufferVolume, GainIsTenToTheVolumeOverTwoThousand)
{
    EXPECT_FLOAT_EQ(SoundBuffer::gainOf(0), 1.0f);
    EXPECT_FLOAT_EQ(SoundBuffer::gainOf(-2000), 0.1f);
    // -600 / 2000 = -0.3, and ten to that power is about 0.5.
    EXPECT_FLOAT_EQ(SoundBuffer::gainOf(-600), static_cast<float>(std::pow(10.0, -0.3)));
    // The formula alone would give 0.00001 here, but the lowest volume is treated as full silence.
    // Volumes above 0 do not amplify either: 300 still gives 1.
    EXPECT_FLOAT_EQ(SoundBuffer::gainOf(-10000), 0.0f);
    EXPECT_FLOAT_EQ(SoundBuffer::gainOf(300), 1.0f);
}

} // namespace
