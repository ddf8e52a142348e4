/*
 * Turns a sound file into a filled device buffer: the format is learnt first, then
 * createSoundBuffer() makes a buffer to match, then 16-bit samples go into it between lock() and
 * unlock(). Ogg files are read into memory and decoded completely before the buffer is made,
 * because only then is the number of frames known. WAV files give their length when opened, so
 * libsndfile converts them straight into the locked buffer, reading through callbacks that confine
 * it to one span of the file.
 */
#include "audio/SoundLoader.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/FileHandle.h"
#include "brask/io/InputStream.h"
#include "platform/Platform.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace vx {

namespace {

// libsndfile's view of a span of an open file (an archive member or a whole loose file): every
// position is relative to the span's start and no read goes past its end.
struct FileSpan {
    // Borrowed, not closed here. Its own position serves as the span's position, so nothing else
    // may move it while libsndfile reads.
    std::FILE* file;
    int64_t start;
    int64_t size;

    static sf_count_t length(void* self) { return static_cast<FileSpan*>(self)->size; }

    static sf_count_t seek(sf_count_t offset, int whence, void* self)
    {
        auto& span = *static_cast<FileSpan*>(self);
        // Any other whence counts from the current position. The target is then clamped: in a span
        // of 100 bytes, 20 onwards from position 90 lands on 100.
        int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_END ? span.size : tell(self);
        int64_t target = std::clamp<int64_t>(base + offset, 0, span.size);
        if (::fseeko(span.file, static_cast<off_t>(span.start + target), SEEK_SET) != 0)
            return -1;
        return target;
    }

    static sf_count_t read(void* buffer, sf_count_t count, void* self)
    {
        auto& span = *static_cast<FileSpan*>(self);
        // At the end of the span nothing is left and the read returns 0, even if the underlying
        // file goes on with other data.
        int64_t left = span.size - tell(self);
        if (count <= 0 || left <= 0)
            return 0;
        return static_cast<sf_count_t>(std::fread(buffer, 1, static_cast<size_t>(std::min<int64_t>(count, left)), span.file));
    }

    static sf_count_t write(const void*, sf_count_t, void*)
    {
        ASSERT(false, "sound files are never written");
        return 0;
    }

    static sf_count_t tell(void* self)
    {
        auto& span = *static_cast<FileSpan*>(self);
        // With a start of 5000, a file position of 5044 is position 44 of the span.
        return static_cast<sf_count_t>(::ftello(span.file)) - span.start;
    }
};

} // namespace

bool SoundLoader::createSoundBuffer(uint32_t bits, uint32_t sampleRate, SoundRecord& record, uint32_t channels,
    uint64_t totalSamples)
{
    // Cleared first, so that after a failure the record does not describe its previous sound.
    record.buffer.reset();
    record.size = 0;
    record.length = 0;
    // The bound is checked before multiplying, so the product cannot wrap round to a small size; a
    // count beyond it becomes the largest value instead. 44100 samples of 16 bits give 88200
    // bytes.
    const uint64_t bytes = totalSamples <= std::numeric_limits<uint64_t>::max() / 8 / std::max(bits, 1u)
        ? bits * totalSamples / 8
        : std::numeric_limits<uint64_t>::max();
    auto& audio = platform::Platform::instance().audio();
    const platform::AudioFormat format{channels, sampleRate, bits};
    if (bytes <= platform::AudioDevice::maxBufferBytes)
        record.buffer = audio.createBuffer(format, static_cast<size_t>(bytes));
    if (!record.buffer) {
        Trace::print("create sound buffer failed");
        return false;
    }
    record.size = static_cast<uint32_t>(record.buffer->size());
    // Whole seconds, rounded down: 110250 samples in 2 channels at 22050 Hz are 110250 / 44100,
    // which gives 2.
    record.length = static_cast<uint32_t>(totalSamples / (static_cast<uint64_t>(sampleRate) * channels));
    return true;
}

bool SoundLoader::loadOggSound(const std::string& fileName, SoundRecord& record)
{
    std::shared_ptr<InputStream> stream;
    uint32_t size = 0;
    if (!ArchiveManager::instance()->openFile(stream, size, ArchiveManager::Sounds, fileName)) {
        Trace::print("SOUND: createFromOgg: can't load sound '%s'", fileName.c_str());
        return false;
    }
    auto bytes = ogg_.prepareFile(size);
    if (!stream->read(bytes.data(), bytes.size())) {
        Trace::print("error reading ogg file %s", fileName.c_str());
        return false;
    }
    return decodeOgg(record);
}

bool SoundLoader::loadWavSound(const std::string& fileName, SoundRecord& record)
{
    uint32_t size = 0;
    // Closed when it goes out of scope, whatever the outcome.
    FileHandle file = ArchiveManager::instance()->soundFile(fileName, size);
    if (!file) {
        Trace::print("SOUND: createFromWAV: can't load sound '%s'", fileName.c_str());
        return false;
    }
    return decodeWav(file.get(), size, fileName, record);
}

bool SoundLoader::decodeOgg(SoundRecord& record)
{
    // decode() has to run first, since the rate, channels and frames passed on are its results.
    // The sample count covers all channels, hence frames times channels.
    const bool made = ogg_.decode() &&
        createSoundBuffer(ogg_.bitsPerSample(), ogg_.sampleRate(), record, ogg_.channels(),
            ogg_.frames() * ogg_.channels());
    if (made) {
        // This span points into the decoder's own storage, so the copy must come before
        // releaseBuffers().
        auto pcm = ogg_.pcm();
        auto bytes = record.buffer->lock();
        std::memcpy(bytes.data(), pcm.data(), std::min(pcm.size(), bytes.size()));
        record.buffer->unlock();
    }
    // The sound's buffer holds the samples now: the decoder keeps no second copy.
    ogg_.releaseBuffers();
    return made;
}

bool SoundLoader::decodeWav(std::FILE* file, int64_t size, const std::string& fileName, SoundRecord& record)
{
    // libsndfile keeps the pointer to this span and uses it in every callback, so the span must
    // live until sf_close(). A failed ftello() gives a negative start, and the file is then not
    // opened.
    FileSpan span{file, static_cast<int64_t>(::ftello(file)), size};
    SF_VIRTUAL_IO io{&FileSpan::length, &FileSpan::seek, &FileSpan::read, &FileSpan::write, &FileSpan::tell};
    SF_INFO info{};
    SNDFILE* sound = span.start < 0 ? nullptr : sf_open_virtual(&io, SFM_READ, &info, &span);
    if (!sound) {
        Trace::print("SOUND: createFromWAV: can't load sound '%s', sf_open_read failed", fileName.c_str());
        return false;
    }
    const uint64_t samples = static_cast<uint64_t>(info.channels) * static_cast<uint64_t>(info.frames);
    // 16 is the width of the converted samples, not of the file's: 1000 samples of an 8-bit WAV
    // need 2000 bytes here.
    bool ok = createSoundBuffer(16, static_cast<uint32_t>(info.samplerate), record,
        static_cast<uint32_t>(info.channels), samples);
    if (ok) {
        // libsndfile converts any sample format to 16-bit, straight into the buffer.
        auto bytes = record.buffer->lock();
        // The count is in shorts over all channels, neither bytes nor frames, hence the division
        // by 2.
        sf_read_short(sound, reinterpret_cast<short*>(bytes.data()), static_cast<sf_count_t>(bytes.size() / 2));
        record.buffer->unlock();
    }
    // Needed on both outcomes. It ends only libsndfile's handle; the FILE stays open for the
    // caller.
    sf_close(sound);
    return ok;
}

} // namespace vx
