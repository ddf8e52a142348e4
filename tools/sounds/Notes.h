#pragma once

// The sound generators' notes: a note by its start, pitch, loudness and decay, and the shapes it
// is played with.
#include <algorithm>
#include <cmath>
#include <numbers>

struct Note {
    double start;     // seconds
    double frequency; // hertz
    double gain;
    double decay; // seconds to fall to 1/e
};

// A brass-like note at time t: a soft attack, an exponential decay, and two quieter harmonics.
inline double brassNote(double t, const Note& n)
{
    const double u = t - n.start;
    if (u < 0.0)
        return 0.0;
    const double rise = std::min(1.0, u / 0.02);
    const double decay = std::exp(-u / n.decay);
    const double w = 2.0 * std::numbers::pi * n.frequency * u;
    return n.gain * rise * decay * (std::sin(w) + 0.35 * std::sin(2.0 * w) + 0.12 * std::sin(3.0 * w));
}

// A bell-like note at time t: a quick rise, an exponential decay and a quiet octave that dies
// sooner.
inline double bellNote(double t, const Note& n)
{
    const double u = t - n.start;
    if (u < 0.0)
        return 0.0;
    const double rise = std::min(1.0, u / 0.005);
    const double w = 2.0 * std::numbers::pi * n.frequency * u;
    return n.gain * rise * std::exp(-u / n.decay) * (std::sin(w) + 0.3 * std::sin(2.0 * w) * std::exp(-u / 0.06));
}
