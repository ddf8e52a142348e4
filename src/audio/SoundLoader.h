#pragma once

#include "audio/OggDecoder.h"
#include "audio/SoundRecord.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vx {

// Turns sound files into filled sound buffers of the platform's audio device: Ogg Vorbis through
// the decoder it keeps for every load (its buffers freed after each), WAV through libsndfile
// reading the file in place.
class SoundLoader {
public:
    // Creates the record's buffer (releasing any previous one) for `totalSamples` samples of
    // `channels` channels; sets the record's size and length. Logs and fails when the device
    // cannot make it.
    static bool createSoundBuffer(uint32_t bits, uint32_t sampleRate, SoundRecord& record, uint32_t channels,
        uint64_t totalSamples);

    // Decode "sounds/" + fileName (extension included) from the archive, or the loose file when no
    // archive is open, into the record's new buffer; false, after logging why, when the file is
    // missing or cannot be decoded.
    bool loadOggSound(const std::string& fileName, SoundRecord& record);
    bool loadWavSound(const std::string& fileName, SoundRecord& record);

    // The decoder's file buffer, to be filled before decodeOgg.
    OggDecoder& oggDecoder() { return ogg_; }
    // Decodes the Ogg file already in the decoder into the record's new buffer.
    bool decodeOgg(SoundRecord& record);

    // Decodes `size` bytes of WAV from `file`, starting where it stands, into the record's new
    // buffer; never reads outside those bytes. The caller keeps the file.
    bool decodeWav(std::FILE* file, int64_t size, const std::string& fileName, SoundRecord& record);

private:
    OggDecoder ogg_;
};

} // namespace vx
