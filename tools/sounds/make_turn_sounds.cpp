// Makes the two sounds of a game's turn, mono Ogg Vorbis, into a sounds folder:
// - background.ogg, the playback's music: an eight-second calm loop of two soft chords that blend
//   into each other and back, seamless when played over and over;
// - acceptingOrders.ogg, played when turn editing starts: a short rising chime of four notes.
// Usage: make_turn_sounds SOUNDS_FOLDER (data/sounds)
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int sampleRate = 22050;
constexpr double twoPi = 2.0 * std::numbers::pi;

// The loop's length; every frequency and envelope of the loop repeats a whole number of times in
// it, so its last sample runs on into its first without a click.
constexpr double loopSeconds = 8.0;

// A frequency moved to the nearest one that completes whole cycles in the loop.
double loopFrequency(double hertz)
{
    return std::round(hertz * loopSeconds) / loopSeconds;
}

// A soft pad tone: the fundamental, a quiet octave and a slow tremolo of its own rate.
double padTone(double t, double hertz, double tremoloCycles, double phase)
{
    const double f = loopFrequency(hertz);
    const double tremolo = 0.85 + 0.15 * std::sin(twoPi * tremoloCycles * t / loopSeconds + phase);
    return tremolo * (std::sin(twoPi * f * t) + 0.18 * std::sin(twoPi * 2.0 * f * t + phase));
}

std::vector<float> background()
{
    // A minor, then F major, sharing A and C; low A underneath both.
    const double first[] = {220.0, 261.63, 329.63};
    const double second[] = {174.61, 220.0, 261.63};
    const int frames = static_cast<int>(loopSeconds * sampleRate);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // 0 at the loop's start and end, 1 in its middle: the first chord blends into the second
        // and back.
        const double blend = 0.5 - 0.5 * std::cos(twoPi * t / loopSeconds);
        double a = 0.0;
        double b = 0.0;
        for (int n = 0; n < 3; ++n) {
            a += padTone(t, first[n], 2.0 + n, 0.7 * n);
            b += padTone(t, second[n], 3.0 + n, 1.3 * n);
        }
        const double bass = std::sin(twoPi * loopFrequency(110.0) * t);
        const double v = 0.09 * ((1.0 - blend) * a + blend * b) + 0.12 * bass;
        samples[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    return samples;
}

// One bell-like note: a quick rise, an exponential decay and a quiet octave partial.
double bell(double t, double start, double frequency)
{
    const double u = t - start;
    if (u < 0.0)
        return 0.0;
    const double rise = std::min(1.0, u / 0.005);
    const double decay = std::exp(-u / 0.22);
    const double w = twoPi * frequency * u;
    return rise * decay * (std::sin(w) + 0.3 * std::sin(2.0 * w) * std::exp(-u / 0.08));
}

std::vector<float> acceptingOrders()
{
    constexpr double lengthSeconds = 1.1;
    // C, E, G, C an octave up, each a little later and a little softer.
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    const int frames = static_cast<int>(lengthSeconds * sampleRate);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double v = 0.0;
        for (int n = 0; n < 4; ++n)
            v += (0.3 - 0.03 * n) * bell(t, 0.08 * n, notes[n]);
        // The last 40 ms fade to silence, so the end never clicks.
        const double tail = (lengthSeconds - t) / 0.04;
        if (tail < 1.0)
            v *= tail;
        samples[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    return samples;
}

bool write(const std::string& path, const char* title, const std::vector<float>& samples)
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
    // Low quality keeps the files small; soft sine tones lose nothing audible by it.
    double quality = 0.2;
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

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_turn_sounds SOUNDS_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool ok = write(folder + "/background.ogg", "background", background())
        && write(folder + "/acceptingOrders.ogg", "acceptingOrders", acceptingOrders());
    return ok ? 0 : 1;
}
