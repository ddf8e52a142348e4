#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/math/Vector2i.h"
#include "world/BuffContainer.h"
#include "world/HexCoord.h"
#include "world/MovementMode.h"
#include "world/TargetClass.h"
#include "world/TerrainType.h"
#include "world/UnitAi.h"
#include "world/UnitDisplay.h"
#include "world/UnitType.h"
#include "world/Weapon.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

struct UnitRow;

// One unit in play: its definition data, its state in the current game and the rules that act
// on one unit. A unit never draws; it reports through its UnitDisplay, which is a NullDisplay
// until somebody gives it another.
class Unit : public Persistable {
    VX_PERSISTABLE(Unit)

public:
    // Speed fractions (hexes, turns), ordered by hexes, then turns.
    struct FractionOrder {
        bool operator()(const Vector2i& a, const Vector2i& b) const { return a.x < b.x || (a.x == b.x && a.y < b.y); }
    };
    using TerrainSpeeds = std::map<TerrainType, Vector2i>;
    using CostCounters = std::map<Vector2i, int32_t, FractionOrder>;
    using TickCostCache = std::map<Vector2i, std::vector<int32_t>, FractionOrder>;

    Unit();
    // Copies every field; the copy shares the weapon and the buff objects and gets its own null
    // display.
    Unit(const Unit& other);
    Unit& operator=(const Unit&) = delete;
    // Tells the display to detach first.
    virtual ~Unit();

    // "State" keys (override) are written even for a unit made from a definition; the others only
    // for a unit made by class name.
    static void bindFields(ObjectBinder<Unit>& b);

    // Sets the definition fields from a table row and the unit's own weapon; the state is left
    // alone.
    void initFromDefinition(const UnitRow& row, std::shared_ptr<Weapon> weapon, const std::string& unitName);

    // Detaches the old display and tells the new one where and how the unit stands. An empty
    // pointer installs a NullDisplay.
    void setDisplay(std::shared_ptr<UnitDisplay> display);
    const std::shared_ptr<UnitDisplay>& getDisplay() const { return display_; }

    // Appends the unit's hex when it blocks lines of sight.
    virtual void collectLosBlockers(std::vector<HexCoord>& blockers) const;
    // A plain unit ignores eliminations and stays in play.
    virtual bool onOwnerEliminated(uint32_t eliminatedId, uint32_t heirId, bool teammateSurvives);
    // Marks the unit destroyed; false: take it out of play.
    virtual bool destroy();
    virtual bool getPassenger(std::shared_ptr<Unit>& passenger) const;
    virtual bool hasPassenger() const { return false; }
    // Full hit points, no movement or weapon accumulation, no pursuit step.
    virtual void resetState();
    virtual void select();
    virtual void deselect();
    virtual bool carriesHero() const { return false; }

    // Clears the pursuit step.
    bool preRestore() override;
    // Rebuilds the tick costs.
    bool onRestored() override;

    std::vector<HexCoord> getPath() const { return path; }
    std::vector<std::string> getPurchaseList() const { return menu; }
    bool isIndestructible() const { return indestructible || pow; }
    bool isDestroyed() const { return destroyed; }

    // The tick-cost sequence of every buffed speed fraction in use.
    void rebuildTickCosts();
    const TickCostCache& tickCostCache() const { return tickCostCache_; }
    void clearPursuitCache();

    // Playback events still running for this unit; kept by the turn playback.
    int32_t busyCount = 0;
    bool destroyed = false;
    int32_t id = 0;
    std::string name;
    std::string fullName;
    std::string description;
    std::string notes;
    std::string displayDef;
    std::vector<HexCoord> path;
    HexCoord position;
    uint32_t playerId = 0;
    UnitType unitType = UnitType::Ground;
    int32_t hitpoints = 0;
    int32_t remainingHp = 0;
    int32_t moveAccumulation = 0;
    int32_t orientation = 0;
    int32_t cost = 0;
    TerrainSpeeds terrainSpeeds;
    CostCounters terrainCostCounters;
    std::vector<std::string> menu;
    uint32_t vision = 0;
    uint32_t climb = 0;
    bool alwaysVisible = false;
    bool visibilityRequiredForTargeting = true;
    bool blocking = true;
    bool indestructible = false;
    int32_t target = 0;
    MovementMode movement = MovementMode::Path;
    HexCoord lastKnownPosition;
    std::shared_ptr<Weapon> weapon;
    bool occupied = false;
    bool transitory = false;
    int32_t timeToLive = 0;
    bool hero = false;
    int32_t kills = 0;
    TargetClass ai = TargetClass::Normal;
    UnitAi unitAi = UnitAi::None;
    BuffContainer buffs;
    bool hidden = false;
    bool blocksLOS = false;
    bool stationary = false;
    // Sees nothing; set when the game state inserts units blind. Not stored.
    bool blind = false;
    bool pursuitStepComputed = false;
    bool pursuitStepValid = false;
    HexCoord pursuitStep;
    // Prisoner: does not fire, is seen by everybody, is never a target.
    bool pow = false;

private:
    std::shared_ptr<UnitDisplay> display_;
    TickCostCache tickCostCache_;
};

// A new unit made by the unit's own copy, of its own kind.
std::shared_ptr<Unit> cloneUnit(const Unit& unit);

} // namespace vx
