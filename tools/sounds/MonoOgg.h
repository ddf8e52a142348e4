#pragma once

// The sound generators' writer: mono float samples as an Ogg Vorbis file.
#include <sndfile.h>

#include <cstdio>
#include <string>
#include <vector>

// Writes the samples (-1 to 1) at the rate with the title; false, with the reason on standard
// error, when the file cannot be written. Quality 0 to 1: soft sine tones lose nothing audible
// at low quality, and the files stay small.
inline bool writeMonoOgg(const std::string& path, const char* title, const std::vector<float>& samples, int sampleRate,
    double quality)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    sf_set_string(file, SF_STR_TITLE, title);
    const auto frames = static_cast<sf_count_t>(samples.size());
    const sf_count_t written = sf_writef_float(file, samples.data(), frames);
    const int closed = sf_close(file);
    if (written != frames || closed != 0) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
