#pragma once

#include "brask/math/Vector3.h"
#include "game/DynamicObject.h"

#include <memory>

namespace vx {

class GameObject;

// The visible shot of a unit whose weapon fires projectiles: flies on a ballistic arc from the
// shooter toward the target, trailing smoke from its "exhaust" bone, and on arrival makes the
// target show the hit or the death and tells the shooter ("fireEnd") that the shot is over.
// Shooter and target are held weakly: either may leave the world during the flight. A target
// that vanished ends the flight without an impact; a shooter that vanished gets no "fireEnd".
class Projectile : public DynamicObject {
public:
    static constexpr float gravity = 19.6f;
    static constexpr float lift = 1.0f;

    Projectile();
    const char* getClassName() const override { return "Projectile"; }
    std::unique_ptr<Persistable> clone() const override { return std::make_unique<Projectile>(*this); }

    // Sets the flight up from the shooter's position toward the target's; trajectory 2 is the
    // high arc. Always true.
    bool launch(const std::shared_ptr<GameObject>& target, bool killsTarget, const std::shared_ptr<GameObject>& shooter,
                int trajectory, int amount, bool critical);
    bool update(float dt, Spawned& spawned) override;

    int trajectory = 1;
    int amount = 0;
    bool critical = false;
    bool killsTarget = false;
    bool hit = false;
    bool ended = false;
    Vector3 start;
    float horizontalSpeed = 0.0f;
    float verticalSpeed = 0.0f;
    float launchAngle = 0.0f;
    float elapsed = 0.0f;
    float flightTime = 0.0f;
    std::weak_ptr<GameObject> shooter;
    std::weak_ptr<GameObject> target;
    float previousDistance = 0.0f;
    // Where the target was last seen; the flight goes on toward it when the target vanished.
    Vector3 lastTargetPosition;
};

} // namespace vx
