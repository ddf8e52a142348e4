#pragma once

#include "brask/io/ObjectBinder.h"
#include "brask/math/Vector2i.h"
#include "world/BuffContainer.h"
#include "world/HexCoord.h"
#include "world/MovementMode.h"
#include "world/SharedText.h"
#include "world/StepTerrainSource.h"
#include "world/TargetClass.h"
#include "world/TerrainType.h"
#include "world/UnitAi.h"
#include "world/UnitDisplay.h"
#include "world/UnitOrders.h"
#include "world/UnitType.h"
#include "world/Weapon.h"

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class HexMap;
class Player;
class Teams;
struct TurnContext;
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
    // The units in play, as the game state holds them.
    using Units = std::list<std::shared_ptr<Unit>>;

    Unit();
    // Copies every field; the copy shares the weapon and the buff objects and gets its own null
    // display. The tick costs, which nothing changes in place, are shared as well.
    Unit(const Unit& other);
    Unit& operator=(const Unit&) = delete;
    // Tells the display to detach first.
    virtual ~Unit();

    // "State" keys (override) are written even for a unit made from a definition; the others only
    // for a unit made by class name.
    static void bindFields(ObjectBinder<Unit>& b);

    // Sets the definition fields from a table row and the unit's own weapon; the state is left
    // alone. Without tick costs only for a unit whose onRestored is still to run.
    // The definition's tick costs (tickCostsWithoutBuffs of its speeds), where given, are shared
    // by the unit until its speeds or buffs ask for others.
    void initFromDefinition(const UnitRow& row, std::shared_ptr<Weapon> weapon, const std::string& unitName,
                            bool withTickCosts = true, std::shared_ptr<const TickCostCache> definitionTickCosts = nullptr);
    // The tick costs of a unit of these speeds without buffs: built once for a definition, shared
    // by the units made from it.
    static std::shared_ptr<const TickCostCache> tickCostsWithoutBuffs(const TerrainSpeeds& speeds);
    // Whether onRestored rebuilds the tick costs from the speeds and buffs.
    virtual bool rebuildsTickCostsOnRestore() const { return true; }
    // Called once the definition filled the unit for a document whose keys follow: the document's
    // weapon, when it names the definition of the weapon just made, fills that weapon in place of a
    // second copy of the same definition.
    void offerDefinitionWeapon();
    // The weapon offered for the keys now read, once; null when none was offered, another restore
    // began since, or the weapon is shared.
    Weapon* takeOfferedWeapon();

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
    // After a copy: the unit takes copies of its own of the weapon and the buffs it shares with the
    // unit it was copied from (a transport also of its passenger).
    virtual void unshare();
    virtual void select();
    virtual void deselect();
    virtual bool carriesHero() const { return false; }
    // Definition data of a unit kind beyond the unit's own (capture turns, gold per turn); called
    // last by initFromDefinition.
    virtual void initKindFromDefinition(const UnitRow&) {}

    // Clears the pursuit step; only the restore right after a definition restore may fill the
    // offered weapon.
    bool preRestore() override;
    // Rebuilds the tick costs.
    bool onRestored() override;

    std::vector<HexCoord> getPath() const { return path; }
    std::vector<std::string> getPurchaseList() const { return menu; }
    bool isIndestructible() const { return indestructible || pow; }
    bool isDestroyed() const { return destroyed; }

    // --- Movement ---

    // Ticks the next hex across this terrain costs; false when the unit has no speed for it.
    bool tickCost(TerrainType terrain, int32_t& cost) const;
    // Moves the terrain's speed fraction on to the next entry of its cost sequence.
    void advanceCounter(TerrainType terrain);
    // Average ticks per hex of every terrain the unit has a speed for (0 for a speed without hexes).
    std::map<TerrainType, int32_t> ticksPerHex() const;
    // The step costs a path search uses: ticksPerHex without the terrains the unit cannot cross
    // (no hexes or no turns), so a route never leads where the unit could not walk.
    std::map<TerrainType, int32_t> movementCosts() const;
    bool canMove() const { return buffs.canMove(); }
    // Hexes per turn on open ground and the speed buffs' share of it; answers canMove.
    bool speedInfo(float& speed, float& bonus) const;
    bool isBusy() const { return busyCount > 0 || display_->isBusy(); }
    UnitOrders getOrders() const { return {path, target, movement}; }

    // Turns, counting the current one, needed to walk the path from the unit's position; 0 for
    // an empty path or one with a hex the unit cannot enter.
    int32_t pathTurns(const std::vector<HexCoord>& route, const StepTerrainSource& map);
    // Takes a new path whose first hex is next to the unit (true); any other path changes nothing.
    bool setPath(const std::vector<HexCoord>& route, const StepTerrainSource& map);
    // Appends a hex next to the end of the path (or to the unit when it has none).
    bool appendPathHex(const HexCoord& hex);
    // Breaks a pursuit, then appends the hexes until one fails; true when all were appended.
    bool extendPath(const std::vector<HexCoord>& hexes, const StepTerrainSource& map);
    void setPriorityTarget(int32_t targetId, const Units& units);
    void breakPursuit();
    void clearOrders();
    void clearPath();
    void refreshTargetPosition(const Units& units);
    void setOwner(uint32_t owner);

    // The name a player reads ("Light Tank"): the unit table's name line, else the kind name for
    // a kind the table gives none. Every text on screen that names a unit uses it.
    const std::string& displayName() const { return fullName.empty() ? name : fullName; }

    // Whether the unit may stand on the hex of the current map.
    bool canEnterHex(const HexCoord& hex) const;
    // A route from `from` to `to` over the unit's step costs; with avoidIdleUnits the owner's
    // other units without a path block as well.
    bool findPath(const Units& units, const HexMap& map, const HexCoord& from, const HexCoord& to,
                  std::vector<HexCoord>& route, bool avoidIdleUnits) const;
    // The hex the unit walks into next: the first path hex, or in pursuit the first step of a
    // route to the target's last known hex, worked out once per tick.
    bool nextStepHex(const Units& units, const HexMap& map, HexCoord& hex);
    // One tick of movement: gathers a tick towards the next hex; true when the unit can step now,
    // hex then holding the hex it steps into.
    bool advanceMove(const Units& units, const HexMap& map, HexCoord& hex, TerrainType& terrain);
    // Steps onto the hex unless a blocking unit stands there (its id goes to blocker).
    bool tryStep(const HexCoord& hex, TerrainType terrain, const TurnContext& ctx, int32_t& blocker);
    // Moves onto the hex and lets the pursuers that see it follow.
    void moveTo(const HexCoord& hex, const TurnContext& ctx, bool teleport);
    // Pursues a unit its side sees; true when the unit pursues it now.
    bool pursue(const Units& units, int32_t targetId, const TurnContext& ctx);
    bool setOrders(const UnitOrders& orders, const TurnContext& ctx);
    // The target it pursued or aimed at was destroyed before the eyes of its side: back to path.
    void onUnitDestroyed(int32_t destroyedId, const TurnContext& ctx);

    // Stands on the hex without moving there.
    void setPosition(const HexCoord& hex);
    // Moves onto the hex, turning to face it unless teleporting.
    void updatePosition(const HexCoord& hex, bool teleport);

    // --- Sight, combat and promotion ---

    // Whether this unit, as a viewer, sees the hex (range and line of sight).
    bool canSeeHex(HexMap& map, const HexCoord& hex, const std::vector<HexCoord>& blockers) const;
    // Whether the viewer sees this unit standing on hex.
    bool isSeenBy(const Unit& viewer, HexMap& map, const HexCoord& hex, const std::vector<HexCoord>& blockers,
                  bool forTargeting) const;
    // Whether any unit on the viewer's side sees this unit; a unit's own owner always does.
    bool isVisibleToSide(const Unit& viewer, const Units& units, const std::vector<HexCoord>& blockers,
                         const Teams& teams, HexMap& map, bool forTargeting) const;

    // One processing tick: automatic behaviour, then a shot that gathers weapon ticks. False when
    // the unit is destroyed.
    virtual bool tick(TurnContext& ctx);
    // A shot without gathering and without automatic behaviour.
    virtual bool fireTick(TurnContext& ctx);
    // Weapon ticks, target search and the shot; true when a shot was fired.
    virtual bool attack(TurnContext& ctx, bool accumulate);
    // Before the first tick: sight blocker, hit-point buffs. True when the unit died of them.
    virtual bool startTurn(const Units& units, std::vector<HexCoord>& blockers, std::vector<Player>& players);
    // After the last tick: summons run out, buffs expire, prisoners are freed. True: take the
    // unit out of play.
    virtual bool endTurn(const Units& units, std::vector<Player>& players, HexMap& map);

    // Vision with the buffs' changes (pending vision buffs count for nothing), never below 0.
    // Inline for a unit without buffs: the sight rules ask it of every unit again and again.
    uint32_t visionRange(bool& seesHidden) const
    {
        if (!buffs.buffs.empty())
            return buffedVisionRange(seesHidden);
        seesHidden = false;
        const auto range = static_cast<int32_t>(vision);
        return range < 0 ? 0u : static_cast<uint32_t>(range);
    }
    // Whether the unit hides, and within which range it is seen all the same.
    bool hiding(int32_t& range) const
    {
        if (!buffs.buffs.empty())
            return buffedHiding(range);
        range = 0;
        return hidden;
    }
    // The weapon's range with the buffs' changes; bonus is what they add to its far end.
    void weaponRange(ValueRange& range, int32_t& bonus) const;
    // Among the candidates of a shot: the priority target when it is one of them, else the one with
    // the fewest hit points (air units only for an anti-air unit that has any), the first on a tie.
    std::shared_ptr<Unit> chooseTarget(const std::vector<std::shared_ptr<Unit>>& candidates) const;
    // Reports a shot to the trace, the target and the display; the damage is the caller's.
    void shoot(Unit& target, int32_t damage, bool critical);
    void shootGround(const HexCoord& hex) const;
    // Reaction to being hit: a pursueAny unit turns on a shooter it can hurt.
    virtual void onShot(Unit& shooter, int32_t damage, bool fatal);
    void applyDamage(int32_t damage);
    // Heals the amount (-1: fully), never beyond the maximum; answers the amount healed.
    int32_t heal(int32_t amount);
    void addBuff(std::shared_ptr<UnitBuff> buff);
    void removeBuff(const std::shared_ptr<UnitBuff>& buff);
    bool canAddBuff(const UnitBuff& buff) const { return buffs.canAdd(buff); }
    // Veteran at exactly 2 kills, legend at exactly 5, each healing 15 %; heroes never change.
    bool checkPromotion(int32_t& healed);
    // Undoes the promotion of the current kill count, taking back what it healed.
    bool revertPromotion(int32_t healed);

    // The tick-cost sequence of every buffed speed fraction in use.
    void rebuildTickCosts();
    const TickCostCache& tickCostCache() const;
    void clearPursuitCache();

    // What every tick reads of every unit comes first, in a few cache lines: a turn walks all the
    // units twice a tick and scans the units near each shooter. The small members fill the gaps
    // the larger ones leave: a unit of any kind stays within the size the allocator serves from
    // its lists of small blocks, and every state read makes and frees hundreds of them.
    int32_t id = 0;
    HexCoord position;

private:
    // The last step advanceMove worked out while the unit had no buffs: a unit gathers ticks
    // towards the same hex for many ticks, and the answer changes only with the hexes, the map, the
    // counters or the speeds (each of which forgets it).
    struct StepMemo {
        const HexMap* map = nullptr;
        int32_t fromX = 0;
        int32_t fromY = 0;
        int32_t toX = 0;
        int32_t toY = 0;
        TerrainType terrain = TerrainType::Impassable;
        int32_t cost = 0;
        bool valid = false;
    };
    StepMemo stepMemo_;
    // Where the offer of the definition's weapon stands: made by the definition restore, open for
    // the keys of the restore that follows it, none otherwise. Never copied.
    enum class WeaponOffer : uint8_t { None, Made, Open };

public:
    uint32_t playerId = 0;
    int32_t remainingHp = 0;
    MovementMode movement = MovementMode::Path;
    int32_t moveAccumulation = 0;
    int32_t target = 0;
    UnitType unitType = UnitType::Ground;
    UnitAi unitAi = UnitAi::None;
    uint32_t vision = 0;
    uint32_t climb = 0;
    bool destroyed = false;
    // Prisoner: does not fire, is seen by everybody, is never a target.
    bool pow = false;
    bool blocking = true;
    bool indestructible = false;
    bool pursuitStepComputed = false;
    bool pursuitStepValid = false;
    // Sees nothing; set when the game state inserts units blind. Not stored.
    bool blind = false;
    bool hidden = false;
    bool alwaysVisible = false;
    bool visibilityRequiredForTargeting = true;
    bool stationary = false;

private:
    // Beside the flags, in the space the weapon's alignment leaves.
    WeaponOffer weaponOffer_ = WeaponOffer::None;

public:
    std::shared_ptr<Weapon> weapon;
    std::vector<HexCoord> path;
    BuffContainer buffs;

    // Playback events still running for this unit; kept by the turn playback.
    int32_t busyCount = 0;
    int32_t timeToLive = 0;
    std::string name;
    std::string fullName;
    // The definition's texts, shared by the units made from it: no rule changes them.
    SharedText description;
    SharedText notes;
    SharedText displayDef;
    int32_t hitpoints = 0;
    int32_t orientation = 0;
    int32_t cost = 0;
    int32_t kills = 0;
    TerrainSpeeds terrainSpeeds;
    CostCounters terrainCostCounters;
    std::vector<std::string> menu;
    HexCoord lastKnownPosition;
    bool occupied = false;
    bool transitory = false;
    bool hero = false;
    bool blocksLOS = false;
    TargetClass ai = TargetClass::Normal;
    HexCoord pursuitStep;

    // The unit in play with that name ("headquarters": "hq" or "cpuhq") whose owner is not on
    // this unit's side, nearest by hex distance; the first in list order on a tie.
    bool nearestNamed(const std::string& wanted, const Units& units, const Teams& teams,
                      std::shared_ptr<Unit>& out) const;

protected:
    // The automatic behaviour of computer-controlled units, run at the start of every tick.
    virtual void runAutomaticBehaviour(TurnContext& ctx);
    // Walks to the nearest unit with the name once the path is walked.
    void seekNearest(const std::string& wanted, TurnContext& ctx);
    // Pursues the first enemy in sight it can hurt, else falls back on an enemy headquarters.
    void pursueAny(TurnContext& ctx);
    // Pursues the nearest marked unit of any owner once the path is walked.
    void pursueMarked(TurnContext& ctx);

private:
    // The target search and the shot of a weapon ready to fire: most ticks of most units end
    // before it.
    bool fire(TurnContext& ctx);
    // nextStepHex's hex in place (the path's first hex or the pursuit step), null for none; valid
    // until the path or the pursuit changes.
    const HexCoord* nextStep(const Units& units, const HexMap& map);
    // visionRange and hiding of a unit with buffs.
    uint32_t buffedVisionRange(bool& seesHidden) const;
    bool buffedHiding(int32_t& range) const;
    // The speed buffs changed: new cost sequences, counters from the start.
    void speedChanged();
    // The cost sequence of the terrain with the buffs' speed (the sequence's key into fraction);
    // null when the unit has no speed there or no sequence for it.
    const std::vector<int32_t>* costSequence(TerrainType terrain, Vector2i& fraction) const;
    // Finds again, in the unit's own tick costs, the sequence of each terrain for the unit without
    // buffs.
    void indexPlainTickCosts();

    // A terrain's sequence as a unit without buffs walks it: its speed when it was found, the
    // speed reduced (the key of the sequence) and the sequence. The movement asks for it every
    // tick; it is trusted only while the unit has no buffs and the terrain's speed is the same.
    struct PlainTickCost {
        Vector2i speed;
        Vector2i fraction;
        const std::vector<int32_t>* sequence = nullptr;
    };

    std::shared_ptr<UnitDisplay> display_;
    // Never changed once built, only replaced by the next rebuild: a copy shares it, and with it
    // the entries of plainTickCosts_ that point into it; the units of a definition start with its
    // table. Null until the first rebuild or definition.
    std::shared_ptr<const TickCostCache> tickCostCache_;
    // By terrain kind, for the kinds of the table; points into tickCostCache_.
    std::array<PlainTickCost, static_cast<size_t>(TerrainType::Impassable) + 1> plainTickCosts_{};
};

// A new unit made by the unit's own copy, of its own kind.
std::shared_ptr<Unit> cloneUnit(const Unit& unit);
// A copy that shares no object with the unit, so that a turn played on one leaves the other alone.
std::shared_ptr<Unit> deepCloneUnit(const Unit& unit);

} // namespace vx
