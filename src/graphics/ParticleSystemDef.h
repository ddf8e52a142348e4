#pragma once

#include "graphics/ValueCurve.h"

#include <array>
#include <string>

namespace vx {

class Effect;

// One particle system of particle.dat: what its emitters spawn and how the particles change
// over their life, as 26 curves (see ParticleManager for what each one drives).
struct ParticleSystemDef {
    static constexpr int curveCount = 26;
    // Never evaluated: the one curve that may come without keys.
    static constexpr int unusedCurve = 16;

    std::string name;          // at most 32 bytes
    std::string textureName;   // at most 259 bytes
    std::string extraText;     // at most 66 bytes, unused
    float startDelay = 0.0f;
    float duration = 0.0f;     // 0 or less: runs until stopped
    bool additive = false;
    std::array<ValueCurve, curveCount> curves;
    int frameCount = 1;        // atlas frames: 1, 4, 16 or 64
    Effect* material = nullptr; // shared material, not owned

    float curve(int index, float x) const { return curves[static_cast<size_t>(index)].evaluate(x); }
};

} // namespace vx
