/*
 * Reads and writes a weapon's display settings and carries out its turning and firing on a
 * GameObject. The turning and firing methods are const: angles, turning flags, shot data and
 * projectiles live in the object passed in, not here. For a weapon on a node, aim picks the bone
 * and sets a target angle, stepNode moves toward it step by step, and turnBack sets the target to
 * 0 for the same stepping. A shot either hands a projectile to the object or shows the hit on the
 * target directly.
 */
#include "game/WeaponDisplay.h"

#include "brask/Trace.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"
#include "brask/math/Geometry.h"
#include "game/GameObject.h"
#include "game/Projectile.h"
#include "graphics/AnimationController.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"

#include <array>
#include <cmath>
#include <string_view>

namespace vx {

VX_REGISTER_PERSISTABLE(WeaponDisplay)

namespace {

// The order in these three tables must match the enumerators' values: write indexes them by enum
// value and readKind casts the index found back to the enum. A new enumerator needs its name at
// the same place and the array size raised.
constexpr std::array<std::string_view, 3> weaponTypeNames{"projectile", "machinegun", "detonation"};
constexpr std::array<std::string_view, 3> trajectoryNames{"linear", "low", "high"};
constexpr std::array<std::string_view, 2> rotationTypeNames{"unit", "node"};

// The index of the exact name, or -1.
template <size_t N>
int indexOf(const std::array<std::string_view, N>& names, const std::string& text)
{
    for (size_t i = 0; i < N; ++i)
        if (names[i] == text)
            return static_cast<int>(i);
    return -1;
}

// `what` names the kind in the trace of a string that is none of the names.
template <class Enum, size_t N>
bool readKind(ScopedReader& reader, const std::array<std::string_view, N>& names, const char* what, Enum& out)
{
    std::string text;
    if (!reader.expectString(text))
        return false;
    // The comparison is exact, so "Low" or an empty text gives -1 and fails the key; out then
    // keeps its former value.
    const int index = indexOf(names, text);
    if (index < 0) {
        Trace::print("unknown %s string %s", what, text.c_str());
        return false;
    }
    out = static_cast<Enum>(index);
    return true;
}

// Turns whichever bone the controller's override already names, so aim must have chosen the bone
// before. An object without a visual or controller is left alone; its nodeAngle still advances in
// stepNode.
void setNodeOverride(GameObject& object, float angle)
{
    const std::shared_ptr<Visual>& visual = object.visual();
    if (!visual || !visual->controller())
        return;
    Matrix43 turn;
    turn.setRotationY(angle);
    visual->controller()->setBoneOverride(visual->controller()->overrideBoneId(), turn);
}

} // namespace

bool WeaponDisplay::write(ScopedWriter& writer, bool, bool omitLabel)
{
    {
        // The inner block ends the scope before isGood is asked, so that a failure while closing
        // it counts too.
        WriterScope scope(writer, *this, omitLabel);
        writer.writeKey("weaponType");
        writer.writeString(weaponTypeNames[static_cast<size_t>(weaponType)], true);
        writer.writeKey("trajectory");
        writer.writeString(trajectoryNames[static_cast<size_t>(trajectory)], true);
        writer.writeKey("rotationType");
        writer.writeString(rotationTypeNames[static_cast<size_t>(rotationType)], true);
        writer.writeKey("rotationNode");
        writer.writeString(rotationNode, true);
        writer.writeKey("rotationSpeed");
        writer.writeFloat(rotationSpeed, true);
    }
    return writer.isGood();
}

bool WeaponDisplay::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    if (key == "weaponType")
        return readKind(reader, weaponTypeNames, "weapon type", weaponType);
    if (key == "trajectory")
        return readKind(reader, trajectoryNames, "trajectory type", trajectory);
    if (key == "rotationType")
        return readKind(reader, rotationTypeNames, "weapon rotation type", rotationType);
    if (key == "rotationNode")
        return reader.expectString(rotationNode);
    if (key == "rotationSpeed")
        return reader.readFloat(rotationSpeed, end, true) && !end;
    // An unknown key is reported through the flag while the result stays true; false is kept for a
    // known key whose value cannot be read.
    unknownKey = true;
    return true;
}

void WeaponDisplay::aim(GameObject& object) const
{
    // Without a target there is no heading to turn to, so this is handled like a detonation, and
    // the position of a null target is never read.
    if (weaponType == WeaponType::Detonation || !object.target) {
        object.turning = false;
        object.nodeTurning = false;
        return;
    }
    const float toTarget = headingFromDirection(object.target->position - object.position);
    if (rotationType == RotationType::Node) {
        // The node's heading is the sum of yaw, turnAngle and nodeAngle, and the remaining
        // difference is added to the present nodeAngle. With yaw 1.0, turnAngle 0, nodeAngle 0.5
        // and a target heading of 2.0, the node faces 1.5, the difference is 0.5 and the target
        // angle becomes 1.0.
        object.nodeTargetAngle =
            object.nodeAngle + angleDifference(object.yaw() + object.turnAngle + object.nodeAngle, toTarget);
        const std::shared_ptr<Visual>& visual = object.visual();
        if (visual && visual->controller()) {
            AnimationController& controller = *visual->controller();
            // An unknown node turns the bone the override already had.
            int boneId = controller.overrideBoneId();
            controller.boneIdByName(rotationNode, boneId);
            Matrix43 turn;
            turn.setRotationY(object.nodeAngle);
            // Starts the override at the present angle, so the bone does not jump, and fixes the
            // bone that later steps turn.
            controller.setBoneOverride(boneId, turn);
        }
        object.nodeTurning = true;
        return;
    }
    // The same sum without the node: the whole unit turns, so the target is expressed as a
    // turnAngle.
    object.turnTarget = object.turnAngle + angleDifference(object.yaw() + object.turnAngle, toTarget);
    object.turning = true;
}

void WeaponDisplay::turnBack(GameObject& object) const
{
    if (weaponType == WeaponType::Detonation) {
        object.turning = false;
        object.nodeTurning = false;
        return;
    }
    // A node already at 0 needs no steps. For a weapon that turns the whole unit nothing is set
    // here.
    if (rotationType == RotationType::Node && object.nodeAngle != 0.0f) {
        object.nodeTargetAngle = 0.0f;
        object.nodeTurning = true;
    }
}

// Moves by at most rotationSpeed * dt and lands exactly on the target. At speed 2.0 and dt 0.1 the
// limit is 0.2, so a remaining 0.5 takes steps of 0.2, 0.2 and 0.1, and the third call returns
// false.
bool WeaponDisplay::stepNode(GameObject& object, float dt) const
{
    const float remaining = object.nodeTargetAngle - object.nodeAngle;
    const float maxStep = rotationSpeed * dt;
    bool stillTurning = true;
    if (std::fabs(remaining) > maxStep) {
        object.nodeAngle += remaining > 0.0f ? maxStep : -maxStep;
    } else {
        // Assigning the target instead of adding the rest avoids overshoot and rounding, which the
        // exact comparison with 0 below depends on.
        object.nodeAngle = object.nodeTargetAngle;
        stillTurning = false;
    }
    setNodeOverride(object, object.nodeAngle);
    if (!stillTurning && object.nodeAngle == 0.0f && object.visual() && object.visual()->controller())
        object.visual()->controller()->clearBoneOverride();
    // WorldObject::draw places the bones again only when this flag is set, so without it the new
    // angle would not show.
    object.transformDirty = true;
    return stillTurning;
}

bool WeaponDisplay::shoot(GameObject& object) const
{
    if (weaponType == WeaponType::Projectile) {
        std::shared_ptr<Visual> rocket;
        if (VisualLibrary::instance()->getVisual("rocket", rocket) && rocket) {
            auto projectile = std::make_shared<Projectile>();
            projectile->setVisual(std::move(rocket));
            projectile->launch(object.target, object.shotFatal, object.self().lock(), projectileArc(),
                               object.shotDamage, object.shotCritical);
            // The same projectile goes into both lists, so the move has to wait for the second
            // one.
            object.pendingProjectiles.push_back(projectile);
            object.liveProjectiles.push_back(std::move(projectile));
            return true;
        }
        // Without the rocket nothing flies: the hit shows at once, else a playback would wait on
        // this shot for ever.
        Trace::print("unable to load rocket");
    }
    if (!object.target)
        return false;
    // Kind 0 is machine-gun fire; 1 covers a detonation and also a projectile weapon whose rocket
    // did not load.
    const int kind = weaponType == WeaponType::Machinegun ? 0 : 1;
    // The target may be the shooter itself: hold it while it shows the hit.
    const std::shared_ptr<GameObject> target = object.target;
    if (object.shotFatal)
        target->showDeath(kind, object.shotDamage, object.shotCritical);
    else
        target->showHit(kind, object.shotDamage, object.shotCritical);
    return false;
}

} // namespace vx
