/*
 * Runs a unit through its states. Commands such as attack and moveTo store their data and call
 * setState, which fires the old state's leaving event, tells the delegate and lets enterState fire
 * the new state's event. update advances turning and driving, while fireEvent watches for end
 * events and moves on, so an attack passes through RotToTarget, PrepFire and Fire to Idle, and a
 * move through RotToDest and Move to Idle. Where nothing is bound to a state such as PrepFire or
 * Damage, enterState posts the end event itself, or the unit would stay there. Terrain overlays
 * and paths are held as ids, with zero for none.
 */
#include "game/GameObject.h"

#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"
#include "brask/math/Geometry.h"
#include "game/GameObjectStateDelegate.h"
#include "game/HexTerrain.h"
#include "game/Projectile.h"
#include "game/StaticObject.h"
#include "game/World.h"
#include "graphics/MeshLibrary.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "ui/DamageWindowController.h"
#include "ui/Font.h"
#include "ui/TextControl.h"
#include "ui/WindowManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vx {

VX_REGISTER_PERSISTABLE(GameObject)

namespace {

std::string damageText(int damage, bool critical)
{
    return critical ? "Crit! " + std::to_string(damage) : std::to_string(damage);
}

Vector2 groundPoint(const Vector3& v)
{
    // The ground plane is x and z, so the y of a Vector2 holds the world's z, here as in
    // destination.
    return {v.x, v.z};
}

} // namespace

GameObject::GameObject(const GameObject& other)
    : DynamicObject(other)
    , state(other.state)
    , stateDelegate(other.stateDelegate)
    , unitId(other.unitId)
    , unitType(other.unitType)
    , offset(other.offset)
    , rotationSpeed(other.rotationSpeed)
    , pickPriority(other.pickPriority)
    , terrainFollower(other.terrainFollower)
    , weaponDisplay(other.weaponDisplay)
    , speed(other.speed)
    , shadowSize(other.shadowSize)
    , terrain(other.terrain)
    , target(other.target)
    , shotDamage(other.shotDamage)
    , shotCritical(other.shotCritical)
    , shotFatal(other.shotFatal)
    , destination(other.destination)
    , turning(other.turning)
    , turnAngle(other.turnAngle)
    , turnTarget(other.turnTarget)
    , nodeTurning(other.nodeTurning)
    , nodeAngle(other.nodeAngle)
    , nodeTargetAngle(other.nodeTargetAngle)
    , hitKind(other.hitKind)
    , hitCritical(other.hitCritical)
    , damaged(other.damaged)
    , selected(other.selected)
    , pathVisible(other.pathVisible)
    , occupied(other.occupied)
    , markerKind(other.markerKind)
    , markers(other.markers)
    , pendingProjectiles(other.pendingProjectiles)
    , liveProjectiles(other.liveProjectiles)
{
    // The overlays and the path on the terrain stay the other object's: each object takes its own
    // off the terrain when it goes.
}

GameObject::~GameObject()
{
    // The ids below refer to this terrain, so without one there is nothing to give back.
    if (!terrain)
        return;
    if (pathId)
        terrain->removePath(pathId);
    if (shadowId)
        terrain->removeOverlay(shadowId);
    if (selectionId)
        terrain->removeOverlay(selectionId);
}

// ---- definition ----------------------------------------------------------------------------

bool GameObject::write(ScopedWriter& writer, bool, bool omitLabel)
{
    {
        WriterScope scope(writer, *this, omitLabel);
        // The two key writers are called directly because DynamicObject::write would open a scope
        // of its own around them.
        writeKeys(writer);
        writeDynamicKeys(writer);
        writer.writeKey("rotationSpeed");
        writer.writeFloat(rotationSpeed, true);
        writer.writeKey("pickPriority");
        writer.writeInt(pickPriority, true);
        writer.writeKey("terrainFollower");
        terrainFollower.write(writer);
        writer.writeKey("unitType");
        // Stored by name; restoreKey turns it back with parseUnitType and fails on a name that
        // does not parse.
        writer.writeString(unitTypeName(unitType), true);
        writer.writeKey("weaponDisplay");
        weaponDisplay.write(writer);
        writer.writeKey("offset");
        writer.writeVec3(offset, true);
        writer.writeKey("speed");
        writer.writeFloat(speed, true);
        writer.writeKey("shadowSize");
        writer.writeFloat(shadowSize, true);
    }
    return writer.isGood();
}

namespace {

// An inline object of exactly that class, copied into the member.
template <class T>
bool readInline(ScopedReader& reader, T& member)
{
    // Read into a temporary, so a failed read leaves the member as it was.
    std::shared_ptr<T> read;
    if (!PersistableFactory::instance()->readObject(reader, read) || !read)
        return false;
    member = *read;
    return true;
}

} // namespace

bool GameObject::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    if (key == "rotationSpeed")
        return reader.readFloat(rotationSpeed, end, true) && !end;
    if (key == "pickPriority")
        return reader.readInt(pickPriority, end, true) && !end;
    if (key == "terrainFollower")
        return readInline(reader, terrainFollower);
    if (key == "unitType") {
        std::string name;
        return reader.expectString(name) && parseUnitType(name, unitType);
    }
    if (key == "weaponDisplay")
        return readInline(reader, weaponDisplay);
    if (key == "offset") {
        // As in readInline, offset changes only once the whole vector has been read.
        Vector3 value;
        if (!reader.readVec3(value, end, true) || end)
            return false;
        offset = value;
        return true;
    }
    if (key == "speed")
        return reader.readFloat(speed, end, true) && !end;
    if (key == "shadowSize")
        return reader.readFloat(shadowSize, end, true) && !end;
    return DynamicObject::restoreKey(key, reader, unknownKey);
}

// ---- world ---------------------------------------------------------------------------------

void GameObject::draw(Renderer& renderer)
{
    DynamicObject::draw(renderer);
    if (!selected && !pathVisible)
        return;
    // Kinds 1 and 2 use slots 0 and 1; any other kind draws no marker.
    if (markerKind == 1 || markerKind == 2) {
        if (const std::shared_ptr<StaticObject>& marker = markers[static_cast<size_t>(markerKind - 1)])
            marker->draw(renderer);
    }
}

void GameObject::addToWorld()
{
    // setDamaged fires "damaged" only for an object in the world, so one damaged beforehand
    // catches up here.
    if (damaged)
        fireEvent("damaged");
    DynamicObject::addToWorld();
    // The id check keeps a second call from adding another shadow.
    if (terrain && !shadowId && shadowSize > 0.0f)
        shadowId = terrain->addShadow(groundPoint(position), shadowSize);
}

void GameObject::removeFromWorld()
{
    // The flag itself stays set, so adding the object again fires "damaged" once more.
    if (damaged)
        fireEvent("undamaged");
    DynamicObject::removeFromWorld();
    if (terrain) {
        // The path is only hidden and keeps its id, while the shadow is removed and its id cleared
        // so that addToWorld makes a new one.
        if (pathId)
            terrain->setPathVisible(pathId, false);
        if (shadowId) {
            terrain->removeOverlay(shadowId);
            shadowId = 0;
        }
    }
    target.reset();
    // Projectiles already handed out through spawned are held elsewhere too, so clearing the list
    // alone would not end them.
    for (const std::shared_ptr<Projectile>& projectile : liveProjectiles)
        projectile->setExpired(true);
    liveProjectiles.clear();
    pendingProjectiles.clear();
}

bool GameObject::update(float dt, Spawned& spawned)
{
    // A long frame counts as maxFrameTime at most, which bounds how far one update can turn or
    // move the unit.
    dt = std::min(dt, maxFrameTime);
    if (expired)
        return false;
    // The pointers are moved out, leaving nulls behind, hence the clear. A projectile queued later
    // in this update goes out with the next one.
    for (std::shared_ptr<Projectile>& projectile : pendingProjectiles)
        spawned.push_back(std::move(projectile));
    pendingProjectiles.clear();

    switch (state) {
    case GameObjectState::Created:
        setState(GameObjectState::Idle);
        break;
    case GameObjectState::RotToTarget:
        if (!stepTurning(dt))
            setState(GameObjectState::PrepFire);
        break;
    case GameObjectState::RotToDest:
        if (!stepTurning(dt)) {
            // The finished turn is folded into the heading: a heading of 1.0 with a turn of 0.5
            // becomes 1.5 with a turn of 0, so the unit faces the same way when it starts to
            // drive.
            orientation.x += turnTarget;
            turnAngle = 0.0f;
            turnTarget = 0.0f;
            transformDirty = true;
            setState(GameObjectState::Move);
        }
        break;
    case GameObjectState::Move:
        stepDriving(dt);
        break;
    // The remaining states do not advance with time here; the end events seen by fireEvent move
    // them on.
    default:
        break;
    }

    std::erase_if(liveProjectiles, [](const std::shared_ptr<Projectile>& p) { return p->isExpired(); });
    // The base runs last, so an end event posted by the state changes above fires in this same
    // update. An unbound PrepFire entered above thus becomes Fire at once, while a "fireEnd"
    // posted by that change waits for the next update.
    return DynamicObject::update(dt, spawned);
}

bool GameObject::fireEvent(const std::string& name)
{
    const bool bound = DynamicObject::fireEvent(name);
    // Read after the actions have run, so it is the state they left behind. Each end event counts
    // only in its own state: a late "damageEnd" during Move changes nothing.
    switch (state) {
    case GameObjectState::PrepFire:
        if (name == "prepFireEnd")
            setState(GameObjectState::Fire);
        break;
    case GameObjectState::Fire:
        if (name == "fireEnd")
            setState(GameObjectState::Idle);
        break;
    case GameObjectState::Move:
        if (name == "simulateDestination")
            setState(GameObjectState::Idle);
        break;
    case GameObjectState::Damage:
        if (name == "damageEnd")
            setState(GameObjectState::Idle);
        break;
    case GameObjectState::Death:
        if (name == "deathEnd")
            setState(GameObjectState::Removed);
        break;
    default:
        break;
    }
    // Tells only whether actions were bound; a name that merely changed the state still gives
    // false.
    return bound;
}

// ---- states --------------------------------------------------------------------------------

void GameObject::setState(GameObjectState newState)
{
    // The leaving event fires while state is still the old one. PrepFire, Fire, Damage and Death
    // are not among these cases because their end events are what fireEvent reacts to: firing
    // "fireEnd" here, with the state still Fire, would call setState again without end.
    switch (state) {
    case GameObjectState::Idle:
        fireEvent("idleEnd");
        break;
    case GameObjectState::RotToTarget:
        fireEvent("rotToTargetEnd");
        break;
    case GameObjectState::RotToDest:
        fireEvent("rotToDestEnd");
        break;
    case GameObjectState::Move:
        fireEvent("moveEnd");
        break;
    default:
        break;
    }
    state = newState;
    // The delegate hears of the change before the new state's own events fire.
    if (stateDelegate)
        stateDelegate->onStateChanged(newState);
    enterState();
}

void GameObject::enterState()
{
    switch (state) {
    case GameObjectState::Created:
        break;
    case GameObjectState::Idle:
        fireEvent("idle");
        break;
    case GameObjectState::RotToTarget:
        fireEvent("rotToTarget");
        weaponDisplay.aim(*this);
        break;
    case GameObjectState::PrepFire:
        // Bound actions must bring about "prepFireEnd" themselves, for example as the end event of
        // an animation. Without any it is posted rather than fired, so that the next change does
        // not nest inside this one.
        if (!fireEvent("prepFire"))
            postEvent("prepFireEnd");
        break;
    case GameObjectState::Fire: {
        // The result is kept because shoot has to run whether or not actions are bound; it stands
        // first in the test below for the same reason.
        const bool bound = fireEvent("fire");
        // A shot carried by a projectile ends when it lands; any other ends here unless a bound
        // action ends it.
        if (!weaponDisplay.shoot(*this) && !bound)
            postEvent("fireEnd");
        break;
    }
    case GameObjectState::RotToDest:
        fireEvent("rotToDest");
        weaponDisplay.turnBack(*this);
        setUpTurnToDestination();
        break;
    case GameObjectState::Move:
        fireEvent("move");
        break;
    case GameObjectState::Damage:
        // hitKind must be set before the state is entered, as showHit and showDeath do; 0 picks
        // the machinegun event, any other value the explosion one.
        if (!fireEvent(hitKind == 0 ? "damageMachinegun" : "damageExplosion"))
            postEvent("damageEnd");
        break;
    case GameObjectState::Death:
        if (!fireEvent(hitKind == 0 ? "deathMachinegun" : "deathExplosion"))
            postEvent("deathEnd");
        break;
    case GameObjectState::Removed:
        // The object does not leave the world here: its next update returns false.
        setExpired(true);
        break;
    }
}

void GameObject::setUpTurnToDestination()
{
    // Leaves turning as it was, so if nothing is turning the next update goes straight on to Move.
    if (weaponDisplay.weaponType == WeaponDisplay::WeaponType::Detonation)
        return;
    const Vector3 direction{destination.x - position.x, 0.0f - position.y, destination.y - position.z};
    // The target is measured on the same scale as turnAngle: at 0.2 with 0.5 still to turn it
    // becomes 0.7, and stepTurning covers the difference.
    turnTarget = turnAngle + angleDifference(yaw() + turnAngle, headingFromDirection(direction));
    turning = true;
}

bool GameObject::stepTurning(float dt)
{
    // The node and the whole unit turn side by side, and the result stays true until both have
    // finished.
    if (nodeTurning && !weaponDisplay.stepNode(*this, dt))
        nodeTurning = false;
    if (turning) {
        const float remaining = turnTarget - turnAngle;
        const float maxStep = rotationSpeed * dt;
        // The last step lands exactly on the target instead of swinging past it: with 0.25 left
        // and a maxStep of 0.1, the unit turns 0.1, 0.1 and then the remaining 0.05.
        if (std::fabs(remaining) > maxStep) {
            turnAngle += remaining > 0.0f ? maxStep : -maxStep;
        } else {
            turnAngle = turnTarget;
            turning = false;
        }
        transformDirty = true;
    }
    return nodeTurning || turning;
}

void GameObject::stepDriving(float dt)
{
    const Vector2 d{destination.x - position.x, destination.y - position.z};
    // On the destination there is no direction to face: the unit keeps its heading rather than
    // swinging round to the heading of a zero vector.
    if (d.x != 0.0f || d.y != 0.0f)
        orientation.x = headingFromDirection({d.x, 0.0f, d.y});
    Matrix43 rotation;
    rotation.setRotationFromAngles(orientation);
    Vector3 forward{0.0f, 0.0f, 1.0f};
    forward.transform(rotation.transposedRotation());
    // Only the ground part of forward counts, so a tilted unit covers less than speed * dt on the
    // map.
    const Vector2 step = Vector2{forward.x, forward.z} * (speed * dt);
    transformDirty = true;
    // A step that would overshoot ends the move on the destination itself: at speed 10 and a dt of
    // 0.05 the step is 0.5, so with 0.3 left the unit is placed there and goes idle.
    if (step.length() > d.length()) {
        placeOnGround(destination);
        setState(GameObjectState::Idle);
        return;
    }
    const Vector2 next{position.x + step.x, position.z + step.y};
    // Height and rotation start from the current values, so without a terrain the unit keeps both.
    Vector3 ground{next.x, position.y, next.y};
    Vector3 rotationOut = orientation;
    if (terrain)
        terrainFollower.follow(*terrain, orientation.x, next, ground, rotationOut);
    position.x = next.x;
    position.z = next.y;
    // Height follows the ground at a limited rate: with a climb speed of 4 and a dt of 0.05,
    // ground 1.0 higher raises the unit by only 0.2 in this update.
    const float climb = (unitType == UnitType::Air ? airClimbSpeed : groundClimbSpeed) * dt;
    const float rise = ground.y - position.y;
    position.y += std::clamp(rise, -climb, climb);
    // Only the tilt is taken from the terrain; the heading was set above.
    orientation.y = rotationOut.y;
    orientation.z = rotationOut.z;
    if (terrain && shadowId)
        terrain->moveOverlay(shadowId, groundPoint(position));
}

// ---- commands ------------------------------------------------------------------------------

void GameObject::attack(int damage, bool critical, bool fatal, std::shared_ptr<GameObject> newTarget)
{
    // The target and the shot's values are stored first, because entering RotToTarget at once
    // hands this object to weaponDisplay.aim.
    target = std::move(newTarget);
    shotDamage = damage;
    shotCritical = critical;
    shotFatal = fatal;
    setState(GameObjectState::RotToTarget);
}

void GameObject::moveTo(float x, float z)
{
    // Set before the state change, since entering RotToDest computes the turn from it immediately.
    destination = {x, z};
    setState(GameObjectState::RotToDest);
}

void GameObject::showHit(int kind, int damage, bool critical)
{
    hitKind = kind;
    hitCritical = critical;
    showDamage(damage, critical);
    setState(GameObjectState::Damage);
}

void GameObject::showDeath(int kind, int damage, bool critical)
{
    hitKind = kind;
    hitCritical = critical;
    showDamage(damage, critical);
    setState(GameObjectState::Death);
}

void GameObject::placeOnGround(const Vector2& point)
{
    // Unlike driving, this takes the ground's height at once, with no climb limit. The heading is
    // kept and only the tilt follows the terrain.
    Vector3 placed{point.x, position.y, point.y};
    Vector3 rotation = orientation;
    if (terrain)
        terrainFollower.follow(*terrain, orientation.x, point, placed, rotation);
    position = placed;
    orientation = {orientation.x, rotation.y, rotation.z};
    if (terrain && shadowId)
        terrain->moveOverlay(shadowId, point);
    transformDirty = true;
}

void GameObject::setHeading(float angle)
{
    Trace::print("set heading %.2f", static_cast<double>(angle));
    orientation.x = angle;
    transformDirty = true;
}

void GameObject::setDamaged(bool flag)
{
    // Only a change fires an event, so setting the same flag twice does not run the actions twice.
    // Outside the world the flag is just remembered for addToWorld.
    if (flag && !damaged) {
        if (inWorld)
            fireEvent("damaged");
        damaged = true;
    } else if (!flag && damaged) {
        fireEvent("undamaged");
        damaged = false;
    }
}

void GameObject::setPath(int newPathId)
{
    // The object keeps one path at a time: the old one leaves the terrain before its id is
    // overwritten, after which it could not be removed.
    if (terrain && pathId)
        terrain->removePath(pathId);
    pathId = newPathId;
    if (terrain && selected && pathId)
        terrain->setPathVisible(pathId, true);
}

void GameObject::select()
{
    // Set even without a terrain, because draw uses the flag to show the marker.
    selected = true;
    if (!terrain)
        return;
    if (pathId)
        terrain->setPathVisible(pathId, true);
    // Selecting twice must not add a second overlay, as only one id is remembered for removal.
    if (!selectionId)
        selectionId = terrain->addSelection(groundPoint(position));
}

void GameObject::deselect()
{
    if (visual())
        visual()->hideSelectedDrawable();
    selected = false;
    if (!terrain)
        return;
    if (pathId)
        terrain->setPathVisible(pathId, false);
    if (selectionId) {
        terrain->removeOverlay(selectionId);
        // Cleared so that the next select adds a new overlay and the destructor does not remove
        // this one again.
        selectionId = 0;
    }
}

// ---- markers -------------------------------------------------------------------------------

void GameObject::setMarker(int kind, const Vector3& point)
{
    markerKind = kind;
    // Only one marker exists at a time: kind 1 fills slot 0 and empties slot 1, kind 2 does the
    // reverse, and 0 empties both.
    if (kind == 0) {
        markers = {};
    } else if (kind == 1) {
        markers[1].reset();
        buildMarker(0, point);
    } else if (kind == 2) {
        markers[0].reset();
        buildMarker(1, point);
    }
}

void GameObject::buildMarker(int index, const Vector3& point)
{
    const Vector3 up{0.0f, 5.0f, 0.0f};
    const Vector3 u = (point - position).normalized();
    // The arrow floats 5 above the line and stops 3 short at both ends. From (0,0,0) to (10,0,0)
    // the tail is (3,5,0) and the head (7,5,0); the control point lies midway at a height of about
    // 6.08, and the 4 units between the ends give 14 segments.
    const Vector3 tail = position + u * 3.0f + up;
    const Vector3 head = point - u * 3.0f + up;
    const Vector3 control{(position.x + point.x) / 2.0f, (position.y + point.y) / 2.0f + 5.0f + (tail - point).length() / 8.0f,
                          (position.z + point.z) / 2.0f};
    auto marker = std::make_shared<StaticObject>();
    std::shared_ptr<Mesh> mesh;
    const int segments = static_cast<int>((tail - head).length()) + 10;
    // If the mesh cannot be made, the marker is still stored, just without a visual.
    if (MeshLibrary::instance()->createArrowMesh(control, head, tail, segments, index == 1, mesh) && mesh) {
        std::shared_ptr<Visual> arrow = VisualLibrary::createRootBoneVisual();
        arrow->attachDrawable(0, mesh);
        marker->setVisual(std::move(arrow));
    }
    markers[static_cast<size_t>(index)] = std::move(marker);
}

// ---- floating texts ------------------------------------------------------------------------

bool GameObject::floatText(const std::string& text, const std::string& fontName, const char* windowName, int width,
                           int height)
{
    std::shared_ptr<Font> font;
    // Without its font no window is made, and false lets the caller report it.
    if (!PersistableFactory::instance()->restore(fontName, font) || !font)
        return false;
    auto control = std::make_shared<TextControl>();
    if (windowName)
        control->name = windowName;
    control->position = {0, 0};
    control->size = {width, height};
    control->clickThrough = true;
    control->text = text;
    control->setFont(font);
    // Called by hand because the control is built in code rather than restored from text.
    control->onRestored();

    WindowManager& windows = *WindowManager::instance();
    auto rising = std::make_shared<DamageWindowController>();
    // The position is copied, so the text rises from where the unit stood even if it moves on. The
    // view matrix is pointed to instead, so the controller can follow the camera.
    rising->worldPosition = position;
    rising->viewProjection = &windows.viewProjection;
    rising->riseSpeed = textRiseSpeed;
    rising->hasLifetime = true;
    rising->lifetime = textLifetime;
    rising->closeOnFinish = true;
    control->addController(rising);
    // Behind the windows of its layer, as the health bars: a rising text must not cover a panel.
    // Like them it is the world's, which clears it with the game's map; the game's end leaves it to
    // finish rising over the results.
    World::instance()->floatWindow(windows, control, WindowScope::session());
    return true;
}

void GameObject::showDamage(int damage, bool critical)
{
    floatText(damageText(damage, critical), "ui/main/dmgFont", "showDmg", 100, 50);
}

void GameObject::showHeal(int amount)
{
    fireEvent("heal");
    // An amount of -1 stands for a full repair; any other value is shown as a number, so 25 gives
    // "+25".
    const std::string text = amount == -1 ? std::string("full repair!") : "+" + std::to_string(amount);
    if (!floatText(text, "ui/main/healFont", nullptr, 400, 50))
        Trace::print("unable to create heal font");
}

void GameObject::showGold(int amount)
{
    // An amount of 50 is shown as "+50g".
    floatText("+" + std::to_string(amount) + "g", "ui/main/goldFont", "showGold", 100, 50);
}

} // namespace vx
