// Makes the postcards' sound, data/sounds/achievement.ogg: a bright rising arpeggio (a major
// chord and its octave) under a second, mono Ogg Vorbis, for a promotion or an achievement.
// Usage: make_achievement_sound OUTPUT.ogg
#include "MonoOgg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int sampleRate = 44100;
constexpr double lengthSeconds = 0.9;

// A brass-like note: a short swell, a slow decay and two odd partials that fade sooner.
double note(double t, double start, double frequency, double length)
{
    const double u = t - start;
    if (u < 0.0)
        return 0.0;
    const double rise = std::min(1.0, u / 0.012);
    const double decay = std::exp(-u / length);
    const double w = 2.0 * std::numbers::pi * frequency * u;
    const double bright = std::exp(-u / (0.5 * length));
    return rise * decay * (std::sin(w) + 0.3 * bright * std::sin(3.0 * w) + 0.12 * bright * std::sin(5.0 * w));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_achievement_sound OUTPUT.ogg\n");
        return 2;
    }
    // C5, E5, G5, then C6 held longer.
    constexpr std::array<double, 4> pitches{523.25, 659.25, 783.99, 1046.5};
    const int frames = static_cast<int>(lengthSeconds * sampleRate);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double v = 0.0;
        for (size_t k = 0; k < pitches.size(); ++k) {
            const bool last = k + 1 == pitches.size();
            v += 0.16 * note(t, 0.07 * static_cast<double>(k), pitches[k], last ? 0.3 : 0.16);
        }
        // The last 40 ms fade to silence, so the end never clicks.
        const double tail = (lengthSeconds - t) / 0.04;
        if (tail < 1.0)
            v *= tail;
        samples[static_cast<size_t>(i)] = static_cast<float>(std::clamp(v, -1.0, 1.0));
    }

    return writeMonoOgg(argv[1], "achievement", samples, sampleRate, 0.5) ? 0 : 1;
}
