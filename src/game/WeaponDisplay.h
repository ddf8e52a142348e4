#pragma once

#include "brask/io/Persistable.h"

#include <string>

namespace vx {

class GameObject;

// How a unit's weapon is shown: what a shot looks like (a projectile flying to the target,
// machine-gun fire, a detonation), how high a projectile flies, and whether the whole unit or
// one bone of its skeleton (a turret) turns toward the target, and how fast.
//
// Text form: "weaponType" ("projectile", "machinegun", "detonation"), "trajectory" ("linear",
// "low", "high"), "rotationType" ("unit", "node"), "rotationNode" (a bone name), "rotationSpeed"
// (radians a second). Any other string for the three kinds fails the key.
class WeaponDisplay : public Persistable {
    VX_PERSISTABLE_HANDWRITTEN(WeaponDisplay)

public:
    enum class WeaponType : int { Projectile = 0, Machinegun = 1, Detonation = 2 };
    enum class Trajectory : int { Linear = 0, Low = 1, High = 2 };
    enum class RotationType : int { Unit = 0, Node = 1 };

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    // Entering rotToTarget: the unit or its node starts turning toward the object's target; a
    // detonation turns nothing.
    void aim(GameObject& object) const;
    // Entering rotToDest, before the unit's own turn is set up: a turned node turns back to 0; a
    // detonation turns nothing.
    void turnBack(GameObject& object) const;
    // One turning step of the node; false once it has arrived (the override is switched off when
    // it arrived at 0).
    bool stepNode(GameObject& object, float dt) const;
    // Entering fire, after the event "fire": launches the projectile, or shows the hit on the
    // target at once. True when a projectile carries the shot (its landing ends the firing).
    bool shoot(GameObject& object) const;

    // The arc a projectile of this weapon flies: 2 for high, 1 otherwise.
    int projectileArc() const { return trajectory == Trajectory::High ? 2 : 1; }

    WeaponType weaponType = WeaponType::Projectile;
    Trajectory trajectory = Trajectory::Linear;
    RotationType rotationType = RotationType::Unit;
    std::string rotationNode;
    float rotationSpeed = 2.0f;
};

} // namespace vx
