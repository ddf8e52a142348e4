#pragma once

#include "brask/math/Vector2.h"
#include "brask/math/Vector3.h"
#include "game/DynamicObject.h"
#include "game/GameObjectState.h"
#include "game/TerrainFollower.h"
#include "game/WeaponDisplay.h"
#include "world/UnitType.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class GameObjectStateDelegate;
class HexTerrain;
class Projectile;
class StaticObject;

// The 3D figure of one unit on the map (or of one effect on a hex), found in the World by the id
// of the unit it shows. A state machine shows what the unit does: turn toward a target, prepare
// to fire, fire, turn toward a destination, drive there, show a hit, die. Each state announces
// itself by events, so the definition binds animations, sounds and particles to them and reports
// the end of open-ended phases back ("prepFireEnd", "fireEnd", "damageEnd", "deathEnd",
// "simulateDestination"); a phase with nothing bound ends by itself. It also floats damage, heal
// and gold numbers and keeps its shadow, selection ring, path and target markers on the terrain.
//
// Text form, besides that of DynamicObject: "rotationSpeed" (float, radians a second),
// "pickPriority" (int), "terrainFollower" (TerrainFollower object), "unitType" ("ground", "air",
// "infantry", "building"; ground when absent), "weaponDisplay" (WeaponDisplay object), "offset"
// (vec3), "speed" (float, units a second), "shadowSize" (float; 0 or less: no shadow).
class GameObject : public DynamicObject {
    VX_PERSISTABLE_HANDWRITTEN(GameObject)

public:
    static constexpr float pi = 3.14159265358979f;
    static constexpr float maxFrameTime = 0.1f;
    static constexpr float airClimbSpeed = 8.0f;
    static constexpr float groundClimbSpeed = 50.0f;
    static constexpr float textLifetime = 3.0f;
    static constexpr float textRiseSpeed = 50.0f;

    GameObject() = default;
    // A copy of a definition: the weapon display and the follower as objects; the terrain,
    // target, markers and projectiles shared.
    GameObject(const GameObject& other);
    // Takes its path, shadow and selection off the terrain.
    ~GameObject() override;

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    // The figure, then the target marker of markerKind while selected or pathVisible.
    void draw(Renderer& renderer) override;
    // "damaged" when damaged, then "addToWorld"; lays the shadow on the terrain.
    void addToWorld() override;
    // "undamaged" when damaged, then "removeFromWorld"; hides the path, takes the shadow off,
    // drops the target and expires the projectiles still flying.
    void removeFromWorld() override;
    // The current turn plus a half turn: figures are built facing -z, and a yaw of 0 heads +z.
    float headingOffset() const override { return turnAngle + pi; }
    // At most 0.1 s: hands fired projectiles to the World, runs the state's step, then the
    // dynamic object's update.
    bool update(float dt, Spawned& spawned) override;
    // Runs the bound actions, then ends the current state when the name is its completion event.
    bool fireEvent(const std::string& name) override;

    // Places the unit on the ground at (x, z), tilted along the slope, keeping its yaw.
    virtual void placeOnGround(const Vector2& point);
    // Fires "damaged" (only while in the world) or "undamaged" when the flag changes.
    virtual void setDamaged(bool flag);
    // Kind 0 machine gun, 1 explosion: floats the damage and enters damage.
    virtual void showHit(int kind, int damage, bool critical);
    // As showHit, then enters death.
    virtual void showDeath(int kind, int damage, bool critical);

    // Commands of the unit display.
    void attack(int damage, bool critical, bool fatal, std::shared_ptr<GameObject> newTarget);
    void moveTo(float x, float z);
    void setHeading(float angle);
    void showDamage(int damage, bool critical);
    void showHeal(int amount);
    void showGold(int amount);
    // Replaces the path display (removing the old one from the terrain); shown at once while
    // selected.
    void setPath(int newPathId);
    // 0 none, 1 or 2: the target arrow of that kind toward the point.
    void setMarker(int kind, const Vector3& point);
    void select();
    void deselect();
    void setTerrain(std::shared_ptr<HexTerrain> newTerrain) { terrain = std::move(newTerrain); }
    void setStateDelegate(GameObjectStateDelegate* delegate) { stateDelegate = delegate; }
    // Fires the old state's exit event, tells the delegate and enters the new state, also when it
    // does not change.
    void setState(GameObjectState newState);

    GameObjectState getState() const { return state; }
    // Anything but idle and removed: the unit is still showing something.
    bool isBusy() const { return state != GameObjectState::Idle && state != GameObjectState::Removed; }
    float yaw() const { return orientation.x; }
    // The fired projectiles that still fly.
    const std::vector<std::shared_ptr<Projectile>>& projectiles() const { return liveProjectiles; }
    // A weak handle that expires with this object, however it is owned (projectiles hold their
    // shooter by it).
    std::weak_ptr<GameObject> self() const { return std::shared_ptr<GameObject>(lifeToken_, const_cast<GameObject*>(this)); }

    GameObjectState state = GameObjectState::Created;
    GameObjectStateDelegate* stateDelegate = nullptr;
    int unitId = 0;
    UnitType unitType = UnitType::Ground;
    Vector3 offset;
    float rotationSpeed = 2.0f;
    int pickPriority = 1;
    TerrainFollower terrainFollower;
    WeaponDisplay weaponDisplay;
    float speed = 5.0f;
    float shadowSize = 10.0f;
    std::shared_ptr<HexTerrain> terrain;
    std::shared_ptr<GameObject> target;
    int shotDamage = 0;
    bool shotCritical = false;
    bool shotFatal = false;
    Vector2 destination;
    bool turning = false;
    float turnAngle = 0.0f;
    float turnTarget = 0.0f;
    bool nodeTurning = false;
    float nodeAngle = 0.0f;
    float nodeTargetAngle = 0.0f;
    int hitKind = 0;
    bool hitCritical = false;
    bool damaged = false;
    bool selected = false;
    bool pathVisible = false;
    bool occupied = false;
    int pathId = 0;
    int shadowId = 0;
    int selectionId = 0;
    int markerKind = 0;
    // Kind 1 and kind 2.
    std::array<std::shared_ptr<StaticObject>, 2> markers;
    std::vector<std::shared_ptr<Projectile>> pendingProjectiles;
    std::vector<std::shared_ptr<Projectile>> liveProjectiles;

private:
    void enterState();
    void setUpTurnToDestination();
    // Both turns one step; false once nothing turns.
    bool stepTurning(float dt);
    void stepDriving(float dt);
    void buildMarker(int index, const Vector3& point);
    // A floating text over the object in the font of that definition; false when the font cannot
    // be restored.
    bool floatText(const std::string& text, const std::string& fontName, const char* windowName, int width,
                   int height);

    // Lives and dies with this object; never shared with a copy.
    std::shared_ptr<char> lifeToken_ = std::make_shared<char>();
};

} // namespace vx
