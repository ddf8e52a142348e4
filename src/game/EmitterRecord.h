#pragma once

#include "brask/math/Matrix43.h"

namespace vx {

struct ParticleEmitter;
struct ParticleSystemDef;

// A particle emitter binding of a dynamic object, resolved against its visual: the bone it sits
// on, the system it runs and, while it runs, the manager's slot with the id the slot had then
// (the slot is touched only while it still holds that id).
struct EmitterRecord {
    int generation = 0;
    int boneId = 0;
    const ParticleSystemDef* system = nullptr;
    ParticleEmitter* emitter = nullptr;
    // The bone's rest transform, taken when the definition was resolved.
    Matrix43 offset;
};

} // namespace vx
