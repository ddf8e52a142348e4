#pragma once

#include "brask/math/Matrix43.h"
#include "brask/math/Vector3.h"

#include <string>
#include <vector>

namespace vx {

struct ParticleEmitter;

// One projectile of a fired starburst: it moves under gravity and drag and carries its particle
// emitters along. The emitters are slots of the particle manager, kept with their ids: a slot
// that no longer holds its emitter is dropped, never touched.
struct StarburstInstance {
    struct Carried {
        ParticleEmitter* emitter = nullptr;
        int id = 0;
    };

    // Starts one emitter per known system name (an unknown name or a full pool gives none) and
    // places them at the position.
    void start(const Vector3& startPosition, const Vector3& startVelocity, float startMass, float startDrag,
               float startDuration, const std::vector<std::string>& systems);
    // One step of dt seconds; false once its time has run out.
    bool advance(float dt);
    // Frees every emitter it still holds.
    void releaseEmitters();

    Vector3 position;
    Vector3 velocity;
    float mass = 1.0f;
    float drag = 0.0f;
    float timeLeft = 0.0f;
    std::vector<Carried> emitters;
    Matrix43 transform;
};

} // namespace vx
