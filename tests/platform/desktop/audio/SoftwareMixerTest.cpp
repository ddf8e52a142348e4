/*
 * Calls the mixer directly, without an audio device or thread, so that exact samples can be
 * compared. One helper fills a buffer through its lock, the other pulls a number of frames, and
 * each pull moves the playing buffers on, so successive calls in a test continue from one another.
 */
#include "platform/desktop/audio/SoftwareMixer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vx::platform;

namespace {

const AudioFormat stereo22k{2, 22050, 16};

// Stores each sample low byte first, two bytes apiece. The caller must hold the result, because a
// buffer let go falls silent.
std::shared_ptr<SoundBuffer> filled(SoftwareMixer& mixer, const AudioFormat& format, const std::vector<int16_t>& samples)
{
    auto buffer = mixer.createBuffer(format, samples.size() * 2);
    EXPECT_NE(buffer, nullptr);
    auto bytes = buffer->lock();
    for (size_t i = 0; i < samples.size(); ++i) {
        bytes[2 * i] = static_cast<uint8_t>(samples[i] & 0xff);
        bytes[2 * i + 1] = static_cast<uint8_t>((samples[i] >> 8) & 0xff);
    }
    buffer->unlock();
    return buffer;
}

std::vector<int16_t> mix(SoftwareMixer& mixer, size_t frames)
{
    // Starts at -1 so that a frame the mixer leaves unwritten shows up instead of passing for
    // silence.
    std::vector<int16_t> out(frames * mixer.output().channels, int16_t{-1});
    mixer.mix(out.data(), frames);
    return out;
}

TEST(SoftwareMixer, MonoGoesToBothSidesStereoKeepsItsSidesAndVolumeScales)
{
    auto mixer = std::make_shared<SoftwareMixer>(stereo22k);
    auto mono = filled(*mixer, AudioFormat{1, 22050, 16}, {100, -200});
    auto pair = filled(*mixer, stereo22k, {10000, -10000, 20000, 0});
    // Volume is in hundredths of a decibel: -2000 is -20 dB, a factor of 0.1.
    pair->setVolume(-2000); // a tenth
    mono->play(false);
    pair->play(false);
    // First frame: 100 + 1000 and 100 - 1000. Second: -200 + 2000 and -200 + 0. Both buffers have
    // ended by the third, which is silent.
    EXPECT_EQ(mix(*mixer, 3), (std::vector<int16_t>{1100, -900, -200 + 2000, -200, 0, 0}));
    EXPECT_EQ(mono->status(), 0u);
    EXPECT_EQ(pair->status(), 0u);
}

TEST(SoftwareMixer, SumsAreClippedToSixteenBits)
{
    auto mixer = std::make_shared<SoftwareMixer>(stereo22k);
    auto a = filled(*mixer, stereo22k, {30000, -30000});
    auto b = filled(*mixer, stereo22k, {30000, -30000});
    a->play(false);
    b->play(false);
    // The sums are 60000 and -60000; without clipping they would wrap round in 16 bits.
    EXPECT_EQ(mix(*mixer, 1), (std::vector<int16_t>{32767, -32768}));
}

TEST(SoftwareMixer, ResamplesToTheOutputRate)
{
    auto mixer = std::make_shared<SoftwareMixer>(AudioFormat{1, 22050, 16});
    // Half the output rate: every source frame lasts two output frames, interpolated between.
    auto slow = filled(*mixer, AudioFormat{1, 11025, 16}, {0, 1000, 2000, 3000});
    slow->play(false);
    // The last source frame has no successor to blend with, so 3000 is repeated; four frames fill
    // eight, and silence follows.
    EXPECT_EQ(mix(*mixer, 10), (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 3000, 0, 0}));
    EXPECT_EQ(slow->status(), 0u);

    // Twice the output rate: every other source frame.
    auto fast = filled(*mixer, AudioFormat{1, 44100, 16}, {0, 1, 2, 3, 4, 5, 6, 7});
    fast->play(false);
    EXPECT_EQ(mix(*mixer, 5), (std::vector<int16_t>{0, 2, 4, 6, 0}));
}

TEST(SoftwareMixer, LoopingWrapsAndFinishedBuffersStandAtTheStart)
{
    auto mixer = std::make_shared<SoftwareMixer>(AudioFormat{1, 22050, 16});
    auto loop = filled(*mixer, AudioFormat{1, 22050, 16}, {1, 2, 3});
    loop->play(true);
    EXPECT_EQ(mix(*mixer, 7), (std::vector<int16_t>{1, 2, 3, 1, 2, 3, 1}));
    // Seven frames of a three-frame loop end at frame 1, and positions count bytes: 1 * 2 = 2.
    EXPECT_EQ(loop->position(), 2u);
    EXPECT_EQ(loop->status(), SoundBuffer::statusPlaying | SoundBuffer::statusLooping);
    loop->stop();
    EXPECT_EQ(mix(*mixer, 2), (std::vector<int16_t>{0, 0}));
    loop->play(false);
    // stop kept the position, so playing resumes at the second frame. Running off the end is what
    // rewinds to 0.
    EXPECT_EQ(mix(*mixer, 3), (std::vector<int16_t>{2, 3, 0}));
    EXPECT_EQ(loop->position(), 0u);
    loop->setPosition(4); // frame 2
    loop->play(false);
    EXPECT_EQ(mix(*mixer, 2), (std::vector<int16_t>{3, 0}));
}

TEST(SoftwareMixer, LockedReleasedAndClosedBuffersAreSilent)
{
    auto mixer = std::make_shared<SoftwareMixer>(AudioFormat{1, 22050, 16});
    auto locked = filled(*mixer, AudioFormat{1, 22050, 16}, {7, 7});
    auto released = filled(*mixer, AudioFormat{1, 22050, 16}, {9, 9});
    // Both loop, so the silence below cannot come from their having ended.
    locked->play(true);
    released->play(true);
    locked->lock();
    // Drops the last owner while the buffer is still playing.
    released.reset();
    EXPECT_EQ(mix(*mixer, 2), (std::vector<int16_t>{0, 0}));
    locked->unlock();
    EXPECT_EQ(mix(*mixer, 1), (std::vector<int16_t>{7}));

    // Closing stops what plays, and afterwards play has no effect and no new buffer is given.
    mixer->close();
    EXPECT_EQ(locked->status(), 0u);
    locked->play(true);
    EXPECT_EQ(locked->status(), 0u);
    EXPECT_EQ(mixer->createBuffer(AudioFormat{1, 22050, 16}, 4), nullptr);
}

} // namespace
