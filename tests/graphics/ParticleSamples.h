#pragma once

#include "graphics/ParticleSystemDef.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace vx::test {

// Sets a curve to the given (time, value) keys.
inline void setCurve(ParticleSystemDef& system, int index, std::initializer_list<std::pair<float, float>> keys,
                     bool linear = true)
{
    ValueCurve& curve = system.curves[static_cast<size_t>(index)];
    curve.points.clear();
    for (const auto& [time, value] : keys)
        curve.points.push_back({time, value});
    curve.linear = linear;
}

// A plain system: every curve the constant 0 but a long life (100 s), full opacity, white, size 1
// and the given emission rate.
inline ParticleSystemDef sampleSystem(const std::string& name, float rate = 10.0f, float duration = 0.0f)
{
    ParticleSystemDef system;
    system.name = name;
    system.textureName = "textures/" + name + ".png";
    system.duration = duration;
    setCurve(system, 5, {{0.0f, 100.0f}});
    setCurve(system, 7, {{0.0f, rate}});
    setCurve(system, 13, {{0.0f, 1.0f}});
    setCurve(system, 15, {{0.0f, 1.0f}});
    for (int c : {17, 18, 19})
        setCurve(system, c, {{0.0f, 255.0f}});
    return system;
}

} // namespace vx::test
