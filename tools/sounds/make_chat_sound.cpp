// Makes the chat sound, data/sounds/ui/chat.ogg: a soft two-note chime (a fifth up), under half a
// second, mono Ogg Vorbis. Usage: make_chat_sound OUTPUT.ogg
#include "MonoOgg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int sampleRate = 44100;
constexpr double lengthSeconds = 0.45;

// One bell-like note: a quick rise, an exponential decay and a quiet octave partial.
double note(double t, double start, double frequency)
{
    const double u = t - start;
    if (u < 0.0)
        return 0.0;
    const double rise = std::min(1.0, u / 0.004);
    const double decay = std::exp(-u / 0.09);
    const double w = 2.0 * std::numbers::pi * frequency * u;
    return rise * decay * (std::sin(w) + 0.25 * std::sin(2.0 * w) * std::exp(-u / 0.04));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_chat_sound OUTPUT.ogg\n");
        return 2;
    }
    const int frames = static_cast<int>(lengthSeconds * sampleRate);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double v = 0.32 * note(t, 0.0, 880.0) + 0.28 * note(t, 0.085, 1318.5);
        // The last 30 ms fade to silence, so the end never clicks.
        const double tail = (lengthSeconds - t) / 0.03;
        if (tail < 1.0)
            v *= tail;
        samples[static_cast<size_t>(i)] = static_cast<float>(v);
    }

    return writeMonoOgg(argv[1], "chat", samples, sampleRate, 0.5) ? 0 : 1;
}
