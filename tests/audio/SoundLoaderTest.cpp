/*
 * Checks how Ogg and WAV bytes become 16-bit sound buffers on a headless audio device. Sounds are
 * synthesised in memory, decoded through the loader into a SoundRecord, and the buffer's bytes are
 * read back and compared by size, format and loudness. Ogg data is first copied into space owned
 * by the decoder, whereas a WAV is read straight from an open stream at its current position. The
 * loader and its decoder are reused within a test, so state left over from a failed file would
 * show in the next one.
 */
#include "audio/SoundLoader.h"

#include "TestSounds.h"
#include "platform/headless/HeadlessSoundBuffer.h"
#include "support/PlatformGuard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

using namespace vx;
using vx::test::makeOgg;
using vx::test::makeWav;
using vx::test::samplesOf;

namespace {

float sine(int64_t frame, double hz, int rate, float amplitude)
{
    return amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(frame) / rate));
}

// Root mean square of every `stride`-th sample from `first`.
double rms(const std::vector<int16_t>& samples, size_t first, size_t stride)
{
    double sum = 0;
    size_t n = 0;
    // Samples of a stereo buffer are interleaved, so a stride of 2 measures the left side from 0
    // and the right side from 1.
    for (size_t i = first; i < samples.size(); i += stride, ++n)
        sum += static_cast<double>(samples[i]) * samples[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

class SoundLoading : public ::testing::Test {
protected:
    SoundLoading() { guard.audio().open(platform::AudioFormat{}); }

    bool decodeOgg(const std::vector<uint8_t>& file, SoundRecord& record)
    {
        // The decoder hands out room for exactly the file's size; the bytes have to be in it
        // before decodeOgg, which takes no input argument, runs.
        auto space = loader.oggDecoder().prepareFile(file.size());
        std::copy(file.begin(), file.end(), space.begin());
        return loader.decodeOgg(record);
    }

    static std::vector<uint8_t> bytesOf(const SoundRecord& record)
    {
        // The record needs a buffer here, so call this only after a successful decode. The
        // reference cast throws if the buffer is of another kind.
        return dynamic_cast<platform::HeadlessSoundBuffer&>(*record.buffer).data();
    }

    // Declared before the loader, so the platform is set up first and taken down last.
    vx::test::PlatformGuard guard;
    SoundLoader loader;
};

TEST_F(SoundLoading, MonoOggOfOneSecondMakesABufferOfOneSecond)
{
    auto file = makeOgg(1, 22050, 22050, [](int, int64_t f) { return sine(f, 440, 22050, 0.5f); });
    SoundRecord record;
    ASSERT_TRUE(decodeOgg(file, record));
    ASSERT_NE(record.buffer, nullptr);
    EXPECT_EQ(record.buffer->format(), (platform::AudioFormat{1, 22050, 16}));
    // 22050 mono frames of 2 bytes each make 44100 bytes.
    EXPECT_EQ(record.size, 44100u);
    EXPECT_EQ(record.length, 1u);
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt 2 of full scale.
    EXPECT_NEAR(rms(samplesOf(bytesOf(record)), 0, 1), 0.5 / std::sqrt(2.0) * 32768, 500);
}

TEST_F(SoundLoading, OggWithALongCommentDecodesLikeOneWithout)
{
    // Offered byte by byte, a 100 KB comment header took many seconds to open.
    const auto signal = [](int, int64_t f) { return sine(f, 440, 22050, 0.5f); };
    const auto plain = makeOgg(1, 22050, 22050, signal);
    const auto commented = makeOgg(1, 22050, 22050, signal, 100 * 1024);
    // Confirms that the comment really enlarged the file; otherwise the comparison below would
    // prove nothing.
    ASSERT_GT(commented.size(), plain.size() + 100 * 1024);
    SoundRecord record;
    ASSERT_TRUE(decodeOgg(plain, record));
    // The bytes are copied out because the next decode puts a new result in the same record.
    const auto expected = bytesOf(record);
    ASSERT_TRUE(decodeOgg(commented, record));
    EXPECT_EQ(record.size, 44100u);
    EXPECT_TRUE(bytesOf(record) == expected);
}

TEST_F(SoundLoading, StereoOggKeepsLeftBeforeRight)
{
    auto file = makeOgg(2, 44100, 11025, [](int c, int64_t f) { return c == 0 ? sine(f, 300, 44100, 0.6f) : 0.0f; });
    SoundRecord record;
    ASSERT_TRUE(decodeOgg(file, record));
    EXPECT_EQ(record.buffer->format(), (platform::AudioFormat{2, 44100, 16}));
    EXPECT_EQ(record.size, 11025u * 4);
    // 11025 frames at 44100 Hz last a quarter of a second, and the length counts whole seconds, so
    // it is 0.
    EXPECT_EQ(record.length, 0u);
    auto samples = samplesOf(bytesOf(record));
    // The left sine has an RMS near 0.6 / sqrt 2 * 32768, about 13900. The right side was silent,
    // but a lossy codec may leave some noise, hence a limit rather than zero.
    EXPECT_GT(rms(samples, 0, 2), 10000);
    EXPECT_LT(rms(samples, 1, 2), 300);
}

// More than two channels become a stereo buffer of the right size: each channel lands on the side
// its position in the Vorbis channel order gives it, and nothing else is written.
TEST_F(SoundLoading, SurroundOggIsDownMixedToStereo)
{
    struct Case {
        int channels;
        int loud;          // the only channel carrying sound
        bool left, right;  // where it must be heard
    };
    // Three channels run left, centre, right in the Vorbis order, so channel 1 of three is heard
    // on both sides. The standard fixes no order beyond eight channels; for ten, this table
    // expects the last one on the right.
    const Case cases[] = {
        {3, 0, true, false},  {3, 1, true, true},  {3, 2, false, true},
        {4, 3, false, true},  {5, 3, true, false}, {6, 5, false, false}, // the low-frequency channel is dropped
        {8, 1, true, true},   {8, 6, false, true}, {10, 9, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, sound on " << c.loud);
        auto file = makeOgg(c.channels, 22050, 4410,
            [&](int ch, int64_t f) { return ch == c.loud ? sine(f, 500, 22050, 0.8f) : 0.0f; });
        SoundRecord record;
        ASSERT_TRUE(decodeOgg(file, record));
        // The decoder still reports the channel count of the file, although the buffer has two.
        EXPECT_EQ(loader.oggDecoder().sourceChannels(), static_cast<uint32_t>(c.channels));
        EXPECT_EQ(record.buffer->format(), (platform::AudioFormat{2, 22050, 16}));
        EXPECT_EQ(record.size, 4410u * 4);
        auto samples = samplesOf(bytesOf(record));
        ASSERT_EQ(samples.size(), 4410u * 2);
        EXPECT_EQ(rms(samples, 0, 2) > 1000, c.left) << rms(samples, 0, 2);
        EXPECT_EQ(rms(samples, 1, 2) > 1000, c.right) << rms(samples, 1, 2);
        // This limit bites only on a side that should be quiet. On a loud side it becomes 33068,
        // which no 16-bit RMS can reach.
        EXPECT_LT(rms(samples, 0, 2), 300 + (c.left ? 32768 : 0));
        EXPECT_LT(rms(samples, 1, 2), 300 + (c.right ? 32768 : 0));
    }
}

TEST_F(SoundLoading, BrokenOggFilesFailOrKeepWhatDecoded)
{
    auto good = makeOgg(1, 22050, 22050, [](int, int64_t f) { return sine(f, 440, 22050, 0.5f); });
    SoundRecord record;

    std::vector<uint8_t> notOgg(2000, uint8_t{'x'});
    testing::internal::CaptureStderr();
    EXPECT_FALSE(decodeOgg(notOgg, record));
    // The decoder's error goes to the trace, never onto the player's terminal.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(guard.debugOutput().text().find("Error 30"), std::string::npos); // no capture pattern at the start
    EXPECT_EQ(record.buffer, nullptr);
    EXPECT_NE(guard.debugOutput().text().find("error reading vorbis header"), std::string::npos);

    // The first 200 bytes begin as valid Ogg but stop before the headers are complete, which is a
    // different failure from the junk above.
    std::vector<uint8_t> headerCut(good.begin(), good.begin() + 200);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(decodeOgg(headerCut, record));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(guard.debugOutput().text().find("Error 1"), std::string::npos); // still wanting more data

    // Audio pages damaged after the headers: decoding stops early but the sound is kept.
    std::vector<uint8_t> damaged = good;
    // Every seventh byte of the last quarter is changed, so the headers at the front stay intact
    // and only later audio pages are hit.
    for (size_t i = damaged.size() * 3 / 4; i < damaged.size(); i += 7)
        damaged[i] ^= 0x5a;
    ASSERT_TRUE(decodeOgg(damaged, record));
    EXPECT_GT(loader.oggDecoder().frames(), 0u);
    EXPECT_LT(loader.oggDecoder().frames(), 22050u);
    // The size follows the frames actually decoded, 2 bytes per mono frame, and not the full
    // second the file promised.
    EXPECT_EQ(record.size, loader.oggDecoder().frames() * 2);

    // The decoder is reused: a good file after the bad ones decodes in full.
    ASSERT_TRUE(decodeOgg(good, record));
    EXPECT_EQ(record.size, 44100u);
}

TEST(OggSampleConversion, ScalesTruncatesTowardZeroAndClamps)
{
    // The scale is 32768: 0.5 gives 16384, and 1.0 gives 32768, which is clamped to 32767. 0.00004
    // gives 1.31 and is cut to 1; its negative must give -1, where rounding down would give -2.
    const std::pair<float, int16_t> cases[] = {
        {0.0f, 0}, {0.5f, 16384}, {-0.5f, -16384}, {0.99999f, 32767}, {1.0f, 32767},
        {1.5f, 32767}, {-1.0f, -32768}, {-2.0f, -32768}, {0.00004f, 1}, {-0.00004f, -1},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(OggDecoder::toSample(in), out) << in;
}

// An archive file in memory: junk, the member, junk. It is unbuffered and notes the furthest byte
// read, so a read past the member shows.
class FileWithMember {
public:
    FileWithMember(const std::vector<uint8_t>& before, const std::vector<uint8_t>& member, const std::vector<uint8_t>& after)
        : start_(static_cast<long>(before.size())), size_(static_cast<long>(member.size()))
    {
        for (const auto* part : {&before, &member, &after})
            bytes_.insert(bytes_.end(), part->begin(), part->end());
        // The stream keeps this object's address as its cookie, so the object has to stay where it
        // was built for as long as the stream is open.
        file_ = ::fopencookie(this, "rb", cookie_io_functions_t{&FileWithMember::read, nullptr, &FileWithMember::seek, nullptr});
        // With a buffer, stdio would read ahead in blocks, and the furthest byte noted would be
        // its own and not the decoder's.
        std::setvbuf(file_, nullptr, _IONBF, 0);
        // The stream is handed over standing on the member's first byte, since decodeWav is told a
        // length but no offset.
        std::fseek(file_, start_, SEEK_SET);
    }
    ~FileWithMember() { std::fclose(file_); }
    std::FILE* file() const { return file_; }
    long size() const { return size_; }
    long memberEnd() const { return start_ + size_; }
    long furthestRead() const { return furthest_; }

private:
    static ssize_t read(void* cookie, char* buffer, size_t count)
    {
        auto& self = *static_cast<FileWithMember*>(cookie);
        // The inner minimum keeps the subtraction from wrapping when a seek went past the end:
        // with 10 bytes and position 12 it gives 10 - 10 = 0, which reads as end of file.
        size_t n = std::min(count, self.bytes_.size() - std::min(self.bytes_.size(), self.position_));
        std::memcpy(buffer, self.bytes_.data() + self.position_, n);
        self.position_ += n;
        // Only ever grows, so seeking back does not hide an earlier read further on.
        self.furthest_ = std::max(self.furthest_, static_cast<long>(self.position_));
        return static_cast<ssize_t>(n);
    }
    static int seek(void* cookie, off64_t* offset, int whence)
    {
        auto& self = *static_cast<FileWithMember*>(cookie);
        // SEEK_END counts from the end of the whole archive, not of the member, as in a real
        // archive file.
        off64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<off64_t>(self.position_)
                                                                   : static_cast<off64_t>(self.bytes_.size());
        // A seek to before the start fails and leaves the position as it was.
        if (base + *offset < 0)
            return -1;
        self.position_ = static_cast<size_t>(base + *offset);
        *offset = static_cast<off64_t>(self.position_);
        return 0;
    }

    std::vector<uint8_t> bytes_;
    std::FILE* file_ = nullptr;
    size_t position_ = 0;
    long start_;
    long size_;
    long furthest_ = 0;
};

TEST_F(SoundLoading, WavMemberIsReadInPlaceAndExactly)
{
    // A ramp on the left and a constant on the right, so that swapped or shifted channels cannot
    // match.
    auto signal = [](int c, int64_t f) { return c == 0 ? (f % 100) / 100.0f : -0.25f; };
    auto member = makeWav(2, 11025, 3000, signal);
    // What follows the member is another sound: reading past the member would take its frames.
    auto next = makeWav(1, 8000, 5000, [](int, int64_t) { return 0.9f; });
    // The 37 bytes in front put the member at a non-zero offset, so a decoder that rewinds to the
    // start of the stream finds junk.
    FileWithMember archive(std::vector<uint8_t>(37, uint8_t{0xee}), member, next);

    SoundRecord record;
    ASSERT_TRUE(loader.decodeWav(archive.file(), archive.size(), "tick.wav", record));
    EXPECT_LE(archive.furthestRead(), archive.memberEnd());
    EXPECT_EQ(record.buffer->format(), (platform::AudioFormat{2, 11025, 16}));
    EXPECT_EQ(record.size, 3000u * 4);
    EXPECT_EQ(record.length, 0u);
    auto samples = samplesOf(bytesOf(record));
    ASSERT_EQ(samples.size(), 6000u);
    for (int64_t f = 0; f < 3000; ++f) {
        // WAV data is not lossy, so each sample must match exactly: at frame 50 the left value is
        // 0.5 * 32767, cut to 16383.
        ASSERT_EQ(samples[static_cast<size_t>(2 * f)], static_cast<int16_t>(signal(0, f) * 32767.0f)) << f;
        ASSERT_EQ(samples[static_cast<size_t>(2 * f + 1)], static_cast<int16_t>(-0.25f * 32767.0f)) << f;
    }
}

TEST_F(SoundLoading, WavFailuresAreLogged)
{
    SoundRecord record;
    FileWithMember notWav({}, std::vector<uint8_t>(500, uint8_t{'x'}), {});
    EXPECT_FALSE(loader.decodeWav(notWav.file(), notWav.size(), "noise.wav", record));
    EXPECT_NE(guard.debugOutput().text().find("SOUND: createFromWAV: can't load sound 'noise.wav', sf_open_read failed"),
        std::string::npos);

    // A member cut short of its own header.
    auto wav = makeWav(1, 22050, 100, [](int, int64_t) { return 0.1f; });
    FileWithMember cut({}, wav, {});
    // The stream still holds the whole WAV; only the stated length of 20 ends it early, so a
    // success would mean that the length was not respected.
    EXPECT_FALSE(loader.decodeWav(cut.file(), 20, "cut.wav", record));

    // The WAV is the complete one this time, so the failure comes from the device refusing the
    // buffer.
    guard.audio().failCreateBuffer = true;
    FileWithMember good({}, wav, {});
    EXPECT_FALSE(loader.decodeWav(good.file(), good.size(), "good.wav", record));
    EXPECT_EQ(record.buffer, nullptr);
    EXPECT_NE(guard.debugOutput().text().find("create sound buffer failed"), std::string::npos);
}

TEST_F(SoundLoading, CreateSoundBufferSizesByBitsAndSamples)
{
    SoundRecord record;
    // The last argument counts samples over both channels: 132310 of them take 264620 bytes and
    // last 132310 / 44100 seconds, cut to 3.
    ASSERT_TRUE(SoundLoader::createSoundBuffer(16, 22050, record, 2, 2 * 22050 * 3 + 10));
    EXPECT_EQ(record.size, (2u * 22050 * 3 + 10) * 2);
    EXPECT_EQ(record.length, 3u);
    // Holding the old buffer keeps its memory in use, so the new one cannot get the same address
    // and look unchanged.
    auto first = record.buffer;
    // A new buffer replaces the old one; sizes no device could hold fail.
    ASSERT_TRUE(SoundLoader::createSoundBuffer(16, 8000, record, 1, 8000));
    EXPECT_NE(record.buffer, first);
    EXPECT_FALSE(SoundLoader::createSoundBuffer(16, 8000, record, 1, uint64_t{1} << 62));
    // A failed call also empties the record: the buffer from the successful call before it is
    // gone.
    EXPECT_EQ(record.buffer, nullptr);
    EXPECT_EQ(record.size, 0u);
    EXPECT_FALSE(SoundLoader::createSoundBuffer(16, 8000, record, 1, 0));
}

} // namespace
