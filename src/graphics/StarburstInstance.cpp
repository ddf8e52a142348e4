/*
 * Moves one projectile and keeps its particle emitters at its position. After start, advance is
 * called step by step until it returns false; that does not free the emitters, which is left to
 * releaseEmitters. Every use of an emitter after start first checks its slot against the stored
 * id.
 */
#include "graphics/StarburstInstance.h"

#include "graphics/ParticleManager.h"

#include <algorithm>

namespace vx {

void StarburstInstance::start(const Vector3& startPosition, const Vector3& startVelocity, float startMass,
                              float startDrag, float startDuration, const std::vector<std::string>& systems)
{
    position = startPosition;
    velocity = startVelocity;
    mass = startMass;
    drag = startDrag;
    timeLeft = startDuration;
    transform = Matrix43::identity();
    ParticleManager* particles = ParticleManager::instance();
    // Emitters are added to those already in the list, so an instance used again should have
    // released its old ones first.
    for (const std::string& name : systems) {
        const ParticleSystemDef* system = particles->findSystem(name.c_str());
        ParticleEmitter* emitter = system ? particles->spawnEmitter(system) : nullptr;
        if (emitter)
            emitters.push_back({emitter, emitter->id});
    }
    // Places the transform and the emitters; no time passes.
    advance(0.0f);
}

bool StarburstInstance::advance(float dt)
{
    const float gravity = -mass * 9.8f;
    const Vector3 direction = velocity.normalized();
    // Drag grows with the square of the speed and points against the motion: drag 0.1 at speed 10
    // gives 0.5 * 0.1 * 100 = 5.
    const Vector3 dragForce = direction * -(0.5f * drag * velocity.lengthSquared());
    const Vector3 force = dragForce + Vector3{0.0f, gravity, 0.0f};
    // The force acts without dividing by the mass: heavier bursts fall faster.
    velocity += force * dt;
    // Uses the velocity just updated, so the order of these two steps affects the path.
    position += velocity * dt;
    transform.setTranslation(position);
    std::erase_if(emitters, [this](const Carried& carried) {
        if (!ParticleManager::holds(carried.emitter, carried.id))
            return true;
        // The attachment is applied first, then the projectile's transform, which only ever holds
        // a translation: emitters follow the projectile without turning with it.
        carried.emitter->transform = Matrix43::multiply(carried.emitter->attachTransform, transform);
        return false;
    });
    timeLeft -= dt;
    return timeLeft > 0.0f;
}

void StarburstInstance::releaseEmitters()
{
    ParticleManager* particles = ParticleManager::instance();
    for (const Carried& carried : emitters)
        if (ParticleManager::holds(carried.emitter, carried.id))
            particles->freeEmitter(carried.emitter);
    emitters.clear();
}

} // namespace vx
