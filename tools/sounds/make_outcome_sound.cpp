// Makes the game-over sounds, data/sounds/victory.ogg and data/sounds/defeat.ogg: "victory" a
// rising major arpeggio ending on a held chord, "defeat" a falling minor line ending low, each
// about two seconds, mono Ogg Vorbis. Usage: make_outcome_sound victory|defeat OUTPUT.ogg
#include "MonoOgg.h"
#include "Notes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

namespace {

constexpr int sampleRate = 44100;
constexpr double lengthSeconds = 2.2;

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[1], "victory") != 0 && std::strcmp(argv[1], "defeat") != 0)) {
        std::fprintf(stderr, "usage: make_outcome_sound victory|defeat OUTPUT.ogg\n");
        return 2;
    }
    const bool victory = std::strcmp(argv[1], "victory") == 0;
    // C major rising to a held C-E-G; or a falling A minor line to a low A.
    const std::vector<Note> notes = victory
        ? std::vector<Note>{{0.00, 523.25, 0.22, 0.25}, {0.16, 659.25, 0.22, 0.25}, {0.32, 783.99, 0.22, 0.25},
              {0.50, 1046.50, 0.20, 0.9}, {0.50, 659.25, 0.12, 0.9}, {0.50, 783.99, 0.12, 0.9}}
        : std::vector<Note>{{0.00, 440.00, 0.24, 0.35}, {0.30, 392.00, 0.24, 0.35}, {0.60, 329.63, 0.24, 0.35},
              {0.90, 220.00, 0.26, 0.9}, {0.90, 261.63, 0.12, 0.9}};

    const int frames = static_cast<int>(lengthSeconds * sampleRate);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double v = 0.0;
        for (const Note& n : notes)
            v += brassNote(t, n);
        // The last 50 ms fade to silence, so the end never clicks.
        const double tail = (lengthSeconds - t) / 0.05;
        if (tail < 1.0)
            v *= tail;
        samples[static_cast<size_t>(i)] = static_cast<float>(std::clamp(v, -1.0, 1.0));
    }

    return writeMonoOgg(argv[2], argv[1], samples, sampleRate, 0.5) ? 0 : 1;
}
