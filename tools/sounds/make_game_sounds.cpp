// Makes the client's remaining sounds, mono Ogg Vorbis, into a sounds folder:
// - menuLoop.ogg, the menus' music: a sixteen-second loop of four soft chords under a slow
//   bell arpeggio, seamless when played over and over;
// - editModeLoop.ogg, the music of deck and turn editing: an eight-second loop of a low pulse under
//   two minor chords, seamless as well;
// - tenSecondsClock.ogg, the last ten seconds' ticking: a one-second tick-tock loop;
// - thirtySecondsDialog.ogg and tenSecondsDialog.ogg, the turn clock's warnings: three calm beeps,
//   then four quick high ones;
// - gameLocked.ogg (a low falling clunk), error.ogg (a buzz), ordersSubmitted.ogg (a rising
//   two-note chime);
// - the unit sounds: unitSelect.ogg (a short blip), unitDestination.ogg, unitTarget.ogg and
//   unitPursuit.ogg (the three movement orders), unitPurchase.ogg (a coin) and unitPromotion.ogg
//   (a short fanfare).
// Usage: make_game_sounds SOUNDS_FOLDER (data/sounds)
#include "MonoOgg.h"
#include "Notes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int sampleRate = 22050;
constexpr double twoPi = 2.0 * std::numbers::pi;

// A beep: a sine burst of the length with 5 ms edges, so it never clicks.
double beep(double t, double start, double length, double frequency, double gain)
{
    const double u = t - start;
    if (u < 0.0 || u > length)
        return 0.0;
    const double edge = std::min({1.0, u / 0.005, (length - u) / 0.005});
    return gain * edge * std::sin(twoPi * frequency * u);
}

// A one-shot sound of the length: the last 30 ms fade to silence, so the end never clicks.
std::vector<float> render(double lengthSeconds, const std::function<double(double)>& at)
{
    const int frames = static_cast<int>(lengthSeconds * sampleRate);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double tail = std::min(1.0, (lengthSeconds - t) / 0.03);
        samples[static_cast<size_t>(i)] = static_cast<float>(std::clamp(at(t) * tail, -1.0, 1.0));
    }
    return samples;
}

// A loop of the length: every note also sounds one loop earlier, so a tail that runs past the end
// comes back at the start and the loop joins without a click.
std::vector<float> renderLoop(double loopSeconds, const std::function<double(double)>& at)
{
    const int frames = static_cast<int>(loopSeconds * sampleRate);
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        samples[static_cast<size_t>(i)] = static_cast<float>(std::clamp(at(t) + at(t + loopSeconds), -1.0, 1.0));
    }
    return samples;
}

// A frequency moved to the nearest one that completes whole cycles in the loop.
double loopFrequency(double hertz, double loopSeconds)
{
    return std::round(hertz * loopSeconds) / loopSeconds;
}

// Weight of chord k of `count` at time t of a loop: raised-cosine windows two chords long, one
// chord apart, that sum to 1 everywhere and repeat with the loop.
double chordWeight(double t, double loopSeconds, int k, int count)
{
    const double span = loopSeconds / count;
    const double u = std::fmod(t - k * span + span * 0.5 + loopSeconds, loopSeconds);
    if (u > 2.0 * span)
        return 0.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * u / span);
}

std::vector<float> menuLoop()
{
    constexpr double loop = 16.0;
    // C major, A minor, F major, G major.
    const std::vector<std::vector<double>> chords = {
        {261.63, 329.63, 392.0}, {220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {196.0, 246.94, 293.66}};
    const double roots[] = {130.81, 110.0, 87.31, 98.0};
    std::vector<Note> arpeggio;
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < 6; ++n) {
            const double f = chords[static_cast<size_t>(k)][static_cast<size_t>(n % 3)] * (n < 3 ? 2.0 : 4.0);
            arpeggio.push_back({k * 4.0 + n * 0.5 + 0.25, f, n < 3 ? 0.05 : 0.03, 0.45});
        }
    const auto pad = [&](double t) {
        double v = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double w = chordWeight(t, loop, k, 4);
            if (w == 0.0)
                continue;
            double c = 0.0;
            for (double f : chords[static_cast<size_t>(k)])
                c += std::sin(twoPi * loopFrequency(f, loop) * t);
            v += w * (0.06 * c + 0.1 * std::sin(twoPi * loopFrequency(roots[k], loop) * t));
        }
        return v;
    };
    return renderLoop(loop, [&](double t) {
        // The pad repeats by itself; only the notes wrap, so the pad counts once.
        double v = t < loop ? pad(t) : 0.0;
        for (const Note& n : arpeggio)
            v += bellNote(t, n);
        return v;
    });
}

std::vector<float> editModeLoop()
{
    constexpr double loop = 8.0;
    // D minor, then B flat major, over a low D that pulses twice a second.
    const std::vector<std::vector<double>> chords = {{293.66, 349.23, 440.0}, {233.08, 293.66, 349.23}};
    return renderLoop(loop, [&](double t) {
        if (t >= loop)
            return 0.0;
        double v = 0.0;
        for (int k = 0; k < 2; ++k) {
            const double w = chordWeight(t, loop, k, 2);
            double c = 0.0;
            for (double f : chords[static_cast<size_t>(k)])
                c += std::sin(twoPi * loopFrequency(f, loop) * t);
            v += w * 0.055 * c;
        }
        const double pulse = 0.55 + 0.45 * std::cos(twoPi * 2.0 * t);
        v += 0.16 * pulse * std::sin(twoPi * loopFrequency(73.42, loop) * t);
        return v;
    });
}

std::vector<float> tenSecondsClock()
{
    // Tick on the second, tock on the half: short noiseless clicks of two pitches.
    return renderLoop(1.0, [](double t) {
        return bellNote(t, {0.0, 2093.0, 0.25, 0.012}) + bellNote(t, {0.5, 1568.0, 0.22, 0.012});
    });
}

// Beeps of one pitch, `count` of them `apart` seconds from each other.
std::vector<float> beeps(double lengthSeconds, int count, double apart, double beepSeconds, double frequency)
{
    return render(lengthSeconds, [=](double t) {
        double v = 0.0;
        for (int n = 0; n < count; ++n)
            v += beep(t, 0.04 + apart * n, beepSeconds, frequency, 0.3);
        return v;
    });
}

std::vector<float> thirtySecondsDialog() { return beeps(1.0, 3, 0.3, 0.16, 880.0); }

std::vector<float> tenSecondsDialog() { return beeps(0.9, 4, 0.18, 0.1, 1174.66); }

std::vector<float> gameLocked()
{
    // Two low notes falling a fifth, with a short thud under the first.
    return render(0.8, [](double t) {
        const double thud = t < 0.08 ? 0.3 * std::exp(-t / 0.02) * std::sin(twoPi * 60.0 * t) : 0.0;
        return thud + brassNote(t, {0.0, 196.0, 0.35, 0.15}) + brassNote(t, {0.18, 130.81, 0.4, 0.25});
    });
}

std::vector<float> error()
{
    // Two short buzzes: a low square-like tone from its odd harmonics.
    return render(0.4, [](double t) {
        double v = 0.0;
        for (double start : {0.0, 0.2}) {
            const double u = t - start;
            if (u < 0.0 || u > 0.15)
                continue;
            const double edge = std::min({1.0, u / 0.005, (0.15 - u) / 0.005});
            for (int h = 1; h <= 7; h += 2)
                v += edge * 0.2 / h * std::sin(twoPi * 150.0 * h * u);
        }
        return v;
    });
}

std::vector<float> ordersSubmitted()
{
    return render(0.7, [](double t) { return bellNote(t, {0.0, 659.25, 0.3, 0.18}) + bellNote(t, {0.12, 987.77, 0.28, 0.25}); });
}

std::vector<float> unitSelect()
{
    // A blip sweeping up from 600 to 900 Hz.
    return render(0.12, [](double t) {
        const double phase = twoPi * (600.0 * t + 0.5 * 2500.0 * t * t);
        return 0.3 * std::min(1.0, t / 0.004) * std::exp(-t / 0.04) * std::sin(phase);
    });
}

std::vector<float> unitDestination()
{
    return render(0.2, [](double t) { return bellNote(t, {0.0, 784.0, 0.28, 0.05}) + bellNote(t, {0.06, 784.0, 0.2, 0.05}); });
}

std::vector<float> unitTarget()
{
    return render(0.22, [](double t) {
        return bellNote(t, {0.0, 1046.5, 0.26, 0.04}) + bellNote(t, {0.07, 1318.5, 0.24, 0.05});
    });
}

std::vector<float> unitPursuit()
{
    return render(0.3, [](double t) {
        return bellNote(t, {0.0, 659.25, 0.22, 0.04}) + bellNote(t, {0.07, 880.0, 0.22, 0.04}) +
            bellNote(t, {0.14, 1174.66, 0.22, 0.06});
    });
}

std::vector<float> unitPurchase()
{
    // A coin: a short B, then a held E above it.
    return render(0.6, [](double t) { return bellNote(t, {0.0, 987.77, 0.25, 0.06}) + bellNote(t, {0.08, 1318.5, 0.3, 0.2}); });
}

std::vector<float> unitPromotion()
{
    // G, C, E, then a held G: a small fanfare.
    return render(1.2, [](double t) {
        return brassNote(t, {0.0, 392.0, 0.2, 0.15}) + brassNote(t, {0.12, 523.25, 0.2, 0.15}) +
            brassNote(t, {0.24, 659.25, 0.2, 0.15}) + brassNote(t, {0.36, 783.99, 0.25, 0.4});
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_game_sounds SOUNDS_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    struct Sound {
        const char* name;
        std::vector<float> (*make)();
    };
    const Sound sounds[] = {{"menuLoop", menuLoop}, {"editModeLoop", editModeLoop},
        {"tenSecondsClock", tenSecondsClock}, {"thirtySecondsDialog", thirtySecondsDialog},
        {"tenSecondsDialog", tenSecondsDialog}, {"gameLocked", gameLocked}, {"error", error},
        {"ordersSubmitted", ordersSubmitted}, {"unitSelect", unitSelect}, {"unitDestination", unitDestination},
        {"unitTarget", unitTarget}, {"unitPursuit", unitPursuit}, {"unitPurchase", unitPurchase},
        {"unitPromotion", unitPromotion}};
    for (const Sound& sound : sounds)
        if (!writeMonoOgg(folder + "/" + sound.name + ".ogg", sound.name, sound.make(), sampleRate, 0.2))
            return 1;
    return 0;
}
