/*
 * Tests SDL playback without sound hardware: the disk driver writes the mixed output to a file
 * that is read back and counted, and the dummy driver serves the backend test. SDL takes its
 * driver from the environment when audio starts, so the variables are set before a device is
 * opened. A buffer is filled under its lock and played, the device consumes it in real time, and
 * the test polls its status until it is done.
 */
#include "platform/Platform.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/audio/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vx::platform;

namespace {

// SDL's "disk" driver plays into a file at the pace of a real device, so the output can be read.
class SdlDiskAudio : public ::testing::Test {
protected:
    SdlDiskAudio()
    {
        // Process id and test name keep tests running at the same time out of each other's output
        // file.
        dir_ = std::filesystem::temp_directory_path() /
            ("vx_sdl_audio_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        output_ = dir_ / "out.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    }
    ~SdlDiskAudio() override
    {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove_all(dir_);
    }

    // Reads the raw output as 16-bit samples in the machine's byte order. An odd last byte is
    // dropped, and a missing file gives no samples.
    std::vector<int16_t> written() const
    {
        std::ifstream in(output_, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    std::filesystem::path dir_;
    std::filesystem::path output_;
};

TEST_F(SdlDiskAudio, PlaysABufferThroughTheCallbackResampledToTheDevice)
{
    SdlAudioDevice device;
    ASSERT_TRUE(device.open(AudioFormat{2, 22050, 16})) << device.error();
    ASSERT_TRUE(device.isOpen());
    // The device may run at another rate than the one asked for, so the expected count below is
    // worked out from what it reports.
    const AudioFormat out = device.outputFormat();
    EXPECT_EQ(out.channels, 2u);

    // 0.05 s of a constant stereo value at half the primary rate.
    const AudioFormat half{2, 11025, 16};
    // 551 frames of 4 bytes are 2204 bytes, and 551 / 11025 is about 0.05 s.
    auto buffer = device.createBuffer(half, 551 * half.blockAlign());
    ASSERT_NE(buffer, nullptr);
    auto bytes = buffer->lock();
    // Low byte first: 1000 is 0x03E8, stored as 0xE8, 0x03. A constant value stays the same when
    // interpolated, so resampling can change the number of samples but not their value.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        bytes[i] = 1000 & 0xff;
        bytes[i + 1] = 1000 >> 8;
    }
    buffer->unlock();
    buffer->play(false);
    EXPECT_EQ(buffer->status(), SoundBuffer::statusPlaying);

    // Bounded wait for the device to play it out (a few callbacks of real time).
    for (int i = 0; i < 500 && buffer->status() != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(buffer->status(), 0u);
    // Closed before the file is read, so that the output is complete.
    device.close();
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(device.createBuffer(half, 4), nullptr);

    auto samples = written();
    // Silence around the sound varies with timing, so just the loud samples are counted. At a
    // device rate of 22050 that is 551 * 2 * 22050 / 11025 = 2204.
    size_t loud = 0;
    for (int16_t s : samples) {
        EXPECT_TRUE(s == 0 || s == 1000) << s;
        loud += s == 1000;
    }
    // Each source frame lasts out.sampleRate / 11025 device frames, two samples each.
    EXPECT_EQ(loud, 551u * 2 * out.sampleRate / 11025);
}

TEST_F(SdlDiskAudio, RejectsFormatsItCannotMix)
{
    SdlAudioDevice device;
    EXPECT_FALSE(device.open(AudioFormat{6, 22050, 16}));
    EXPECT_FALSE(device.error().empty());
    EXPECT_FALSE(device.isOpen());
    // The same object is opened again: a refused format must not spoil the device for a later one.
    ASSERT_TRUE(device.open(AudioFormat{2, 22050, 16})) << device.error();
    EXPECT_EQ(device.createBuffer(AudioFormat{2, 22050, 8}, 100), nullptr);
}

TEST(SdlAudio, AMissingDriverIsReportedNotThrown)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice device;
    EXPECT_FALSE(device.open(AudioFormat{2, 22050, 16}));
    EXPECT_FALSE(device.error().empty());
    ::unsetenv("SDL_AUDIODRIVER");
}

} // namespace

namespace {

TEST(SdlAudio, TheDesktopBackendPlaysThroughSdl)
{
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The desktop backend has to be registered before it can be selected.
    registerDesktopBackend();
    try {
        Platform::select(Backend::Desktop);
    } catch (const std::runtime_error& e) {
        GTEST_SKIP() << "no video driver: " << e.what();
    }
    auto& audio = Platform::instance().audio();
    EXPECT_NE(dynamic_cast<SdlAudioDevice*>(&audio), nullptr);
    ASSERT_TRUE(audio.open(AudioFormat{2, 22050, 16})) << audio.error();
    // Two bytes are one mono frame. Looping keeps the buffer playing however many callbacks have
    // run before the status is read.
    auto buffer = audio.createBuffer(AudioFormat{1, 22050, 16}, 2);
    ASSERT_NE(buffer, nullptr);
    buffer->play(true);
    EXPECT_EQ(buffer->status(), SoundBuffer::statusPlaying | SoundBuffer::statusLooping);
    // The audio reference must not be used after this; the buffer lives on through the test's own
    // shared pointer.
    Platform::select(Backend::Headless);
    // The device went with the backend: its buffers are silent but still safe to use.
    EXPECT_EQ(buffer->status(), 0u);
    ::unsetenv("SDL_AUDIODRIVER");
}

} // namespace
