/*
 * Flies one shot along a closed-form ballistic curve. launch fixes speed, angle and flight time
 * once; update then computes the position from the start and the elapsed time instead of adding up
 * steps. Only the compass direction follows a target that moves, so the flight time stays that of
 * the launch distance. launch has to run before update, and the flags hit and ended together make
 * the shot finish once.
 */
#include "game/Projectile.h"

#include "brask/Trace.h"
#include "brask/math/Geometry.h"
#include "game/GameObject.h"
#include "graphics/AnimationController.h"
#include "graphics/ParticleManager.h"
#include "graphics/Visual.h"

#include <cmath>

namespace vx {

namespace {

constexpr const char* smokeSystem = "projectileSmoke";
constexpr const char* smokeBone = "exhaust";
constexpr float lowSpeed = 40.0f;
constexpr float highSpeed = 50.0f;
constexpr float fastBeyond = 32.0f;
constexpr float highArcFactor = 0.6f;
constexpr float quarterTurn = 3.14159265358979f / 4.0f;

// Gone from the scene: released, or expired and about to be.
bool vanished(const std::shared_ptr<GameObject>& object)
{
    return !object || object->isExpired();
}

} // namespace

Projectile::Projectile()
{
    Trace::print("<Projectile>");
}

bool Projectile::launch(const std::shared_ptr<GameObject>& newTarget, bool kills, const std::shared_ptr<GameObject>& newShooter,
                        int arc, int newAmount, bool isCritical)
{
    target = newTarget;
    shooter = newShooter;
    killsTarget = kills;
    trajectory = arc;
    amount = newAmount;
    critical = isCritical;

    // The smoke trail, hung on the exhaust when there is one. It is kept as an emitter record so
    // that leaving the world frees it with the others.
    ParticleManager& particles = *ParticleManager::instance();
    // Stored below in every case, so the entry exists even when no emitter was spawned; without
    // the bone the emitter is kept but not attached.
    EmitterRecord smoke;
    smoke.system = particles.findSystem(smokeSystem);
    if (smoke.system) {
        if (ParticleEmitter* emitter = particles.spawnEmitter(smoke.system)) {
            smoke.emitter = emitter;
            smoke.generation = emitter->id;
            const std::shared_ptr<AnimationController> controller = visual() ? visual()->controller() : nullptr;
            int boneId = 0;
            Matrix43 offset;
            if (controller && controller->boneIdByName(smokeBone, boneId) && controller->getBoneTransform(boneId, offset)) {
                smoke.boneId = boneId;
                smoke.offset = offset;
                emitter->attachTransform = offset;
                visual()->attachEmitter(boneId, particles, emitter);
            }
        }
    }
    emitters[smokeSystem] = smoke;

    const Vector3 up{0.0f, lift, 0.0f};
    start = (newShooter ? newShooter->position : Vector3{}) + up;
    lastTargetPosition = newTarget ? newTarget->position : start - up;
    const Vector3 aim = lastTargetPosition + up;
    const float hdist = std::hypot(aim.x - start.x, aim.z - start.z);
    const float dy = aim.y - start.y;
    Trace::print("hdist %f", static_cast<double>(hdist));

    // The bound is exclusive: a distance of 32 still flies at 40, 33 at 50. The high arc then
    // takes 0.6 of that, 24 or 30.
    float speed = hdist > fastBeyond ? highSpeed : lowSpeed;
    if (trajectory == 2)
        speed *= highArcFactor;
    float low = quarterTurn;
    float high = quarterTurn;
    // Out of reach: both stay at 45°.
    ballisticLaunchAngles(speed, hdist, dy, low, high);
    launchAngle = trajectory == 2 ? high : low;

    setPosition(start);
    horizontalSpeed = speed * std::cos(launchAngle);
    verticalSpeed = speed * std::sin(launchAngle);
    setOrientation({headingFromDirection(aim - start), 0.0f, 0.0f});
    elapsed = 0.0f;
    hit = false;
    ended = false;
    previousDistance = 0.0f;
    const float root = verticalSpeed * verticalSpeed - 2.0f * gravity * dy;
    // The later time at which the height equals dy, so the shot arrives on its way down. On level
    // ground at speed 40 and 45 degrees that is 2 × 28.28 / 19.6, about 2.9 seconds. A root that
    // is not positive leaves 0, and the shot then hits as soon as time has elapsed.
    flightTime = root > 0.0f ? (verticalSpeed + std::sqrt(root)) / gravity : 0.0f;
    return true;
}

bool Projectile::update(float dt, Spawned& spawned)
{
    elapsed += dt;
    const std::shared_ptr<GameObject> aimedAt = target.lock();
    if (!ended && !expired && vanished(aimedAt)) {
        // Nothing left to hit: the flight ends without an impact, but the shot is over for the
        // shooter all the same.
        if (const std::shared_ptr<GameObject> firer = shooter.lock(); firer && !firer->isExpired())
            firer->fireEvent("fireEnd");
        // With hit set the arrival test is skipped, with ended the impact block, which would
        // dereference a target that may be null.
        ended = true;
        hit = true;
        setExpired(true);
    }
    if (aimedAt)
        lastTargetPosition = aimedAt->position;

    if (!hit && !expired) {
        const float d = (lastTargetPosition - position).length();
        // The position is still that of the previous update. A growing distance means the shot has
        // passed its target; the test against 0 skips the first frame, which has nothing to
        // compare with.
        if (elapsed > flightTime || (previousDistance > 0.0f && d > previousDistance))
            hit = true;
        previousDistance = d;
    }
    if (hit && !ended && !expired) {
        // Marked first: whatever the target or the shooter do meanwhile, the impact shows once.
        ended = true;
        setExpired(true);
        if (killsTarget)
            aimedAt->showDeath(1, amount, critical);
        else
            aimedAt->showHit(1, amount, critical);
        if (const std::shared_ptr<GameObject> firer = shooter.lock(); firer && !firer->isExpired())
            firer->fireEvent("fireEnd");
    }

    Vector3 direction{lastTargetPosition.x - start.x, 0.0f, lastTargetPosition.z - start.z};
    direction.normalize();
    const Vector3 horizontal = direction * (horizontalSpeed * elapsed);
    const float height = verticalSpeed * elapsed - 0.5f * gravity * elapsed * elapsed;
    position = start + Vector3{horizontal.x, height, horizontal.z};
    // Slope of the curve at this instant, positive while climbing. The pitch takes the opposite
    // sign: a 45 degree climb gives about -0.785.
    const float slope = horizontalSpeed != 0.0f ? (verticalSpeed - gravity * elapsed) / horizontalSpeed : 0.0f;
    orientation.y = -std::atan(slope);
    // Position and pitch are assigned directly here, so the flag has to tell that the transform is
    // stale.
    transformDirty = true;
    return DynamicObject::update(dt, spawned);
}

} // namespace vx
