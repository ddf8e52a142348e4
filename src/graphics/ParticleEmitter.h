#pragma once

#include "brask/math/Matrix43.h"
#include "brask/math/Vector3.h"

namespace vx {

struct ParticleSystemDef;

// One of the particle manager's emitter slots; free while `active` is false. An owner keeps the
// slot's pointer together with its `id` and touches the slot only while both still match
// (ParticleManager::holds): slots are reused.
struct ParticleEmitter {
    const ParticleSystemDef* system = nullptr;
    bool active = false;
    float spawnTimer = 0.0f;   // a particle is due while below 0
    float delay = 0.0f;        // remaining start delay
    float time = 0.0f;         // emitter time 0..1
    float timeRate = 0.0f;     // 1 / duration, 0 for endless emitters
    Matrix43 previousTransform;
    Vector3 velocity;          // world units per second
    bool stopRequested = false;
    Matrix43 transform;        // world transform, written by the owner every frame
    Vector3 localOffset;       // emission point in local space
    Matrix43 attachTransform;  // placement relative to the carrier
    int id = 0;
    // Set after the first update that ran: from then on the emitter has a previous transform to
    // blend from and a velocity. (Its time cannot tell: endless emitters keep time 0.)
    bool hasRun = false;
};

} // namespace vx
