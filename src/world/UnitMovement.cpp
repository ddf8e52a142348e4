// The movement rules of Unit: tick costs, paths and orders, position and facing.
#include "brask/Trace.h"
#include "world/GameParameters.h"
#include "world/Unit.h"
#include "world/services/GameLogger.h"

#include <algorithm>
#include <limits>

namespace vx {

namespace {

int32_t ticksPerTurn()
{
    return GameParameters::instance()->ticksPerTurn;
}

bool isValidDirection(int32_t d)
{
    return d >= 0 && d < HexCoord::directionCount;
}

} // namespace

// Finds the repeating tick costs for a terrain and the speed fraction that keys their counter.
// Null means there is no cost to give: the unit has no speed for the terrain, or the cache holds
// no sequence for the fraction.
const std::vector<int32_t>* Unit::costSequence(TerrainType terrain, Vector2i& fraction) const
{
    const auto speed = terrainSpeeds.find(terrain);
    if (speed == terrainSpeeds.end())
        return nullptr;
    // The shortcut serves units without buffs. Comparing the stored speed rejects an entry made
    // before the terrain's speed was changed.
    if (const auto kind = static_cast<uint32_t>(terrain); buffs.buffs.empty() && kind < plainTickCosts_.size()) {
        const PlainTickCost& plain = plainTickCosts_[kind];
        if (plain.sequence && plain.speed == speed->second) {
            fraction = plain.fraction;
            return plain.sequence;
        }
    }
    fraction = speed->second;
    buffs.combineSpeed(fraction);
    const TickCostCache& cache = tickCostCache();
    const auto sequence = cache.find(fraction);
    if (sequence == cache.end() || sequence->second.empty())
        return nullptr;
    return &sequence->second;
}

// Only reads the cost of the next hex; advanceCounter moves on. With a sequence of 3 and 4,
// successive hexes cost 3, 4, 3, 4.
bool Unit::tickCost(TerrainType terrain, int32_t& cost) const
{
    Vector2i fraction;
    const std::vector<int32_t>* sequence = costSequence(terrain, fraction);
    if (!sequence)
        return false;
    // Keyed by fraction and not by terrain, so terrains of equal speed share one place in the
    // sequence.
    const auto counter = terrainCostCounters.find(fraction);
    int32_t i = counter == terrainCostCounters.end() ? 0 : counter->second;
    // A stored counter outside the sequence starts it again.
    if (i < 0 || static_cast<size_t>(i) >= sequence->size())
        i = 0;
    cost = (*sequence)[static_cast<size_t>(i)];
    return true;
}

void Unit::advanceCounter(TerrainType terrain)
{
    // Dropped ahead of the early return, so the memo goes even when the terrain has no sequence.
    stepMemo_.valid = false;
    Vector2i fraction;
    const std::vector<int32_t>* sequence = costSequence(terrain, fraction);
    if (!sequence)
        return;
    const auto n = static_cast<int64_t>(sequence->size());
    const auto counter = terrainCostCounters.find(fraction);
    int64_t i = counter == terrainCostCounters.end() ? 0 : counter->second;
    if (i < 0 || i >= n)
        i = 0;
    // Wraps at the end: in a sequence of three, 2 is followed by 0. A missing counter counts as 0,
    // so the first advance stores 1, or 0 when there is a single entry.
    const auto next = static_cast<int32_t>((i + 1) % n);
    if (counter == terrainCostCounters.end())
        terrainCostCounters.emplace(fraction, next);
    else
        counter->second = next;
}

// Uses the plain speeds without buffs, read as x hexes in y turns. At 10 ticks per turn, 2/1 gives
// 5 ticks and 3/1 gives 3.33, cut to 3. A speed with x below 1 is listed with 0.
std::map<TerrainType, int32_t> Unit::ticksPerHex() const
{
    std::map<TerrainType, int32_t> costs;
    for (const auto& [terrain, speed] : terrainSpeeds) {
        if (speed.x < 1) {
            costs[terrain] = 0;
            continue;
        }
        // Single precision, truncated; clamped so that a rate read from outside cannot overflow.
        const float ticks = static_cast<float>(speed.y) / static_cast<float>(speed.x) * static_cast<float>(ticksPerTurn());
        const float limit = static_cast<float>(std::numeric_limits<int32_t>::max());
        costs[terrain] = ticks >= limit ? std::numeric_limits<int32_t>::max()
                         : ticks <= -limit ? std::numeric_limits<int32_t>::min()
                                           : static_cast<int32_t>(ticks);
    }
    return costs;
}

// Drops the terrains without a positive speed, so that the 0 from ticksPerHex is not taken for a
// free step.
std::map<TerrainType, int32_t> Unit::movementCosts() const
{
    std::map<TerrainType, int32_t> costs = ticksPerHex();
    for (const auto& [terrain, speed] : terrainSpeeds)
        if (speed.x < 1 || speed.y < 1)
            costs.erase(terrain);
    return costs;
}

// speed is the unbuffed rate on open ground, and bonus the relative gain from buffs: 2/1 raised to
// 3/1 gives 0.5. The result is canMove alone and does not depend on either number.
bool Unit::speedInfo(float& speed, float& bonus) const
{
    speed = 0.0f;
    bonus = 0.0f;
    const auto open = terrainSpeeds.find(TerrainType::Open);
    if (open != terrainSpeeds.end() && open->second.y != 0)
        speed = static_cast<float>(open->second.x) / static_cast<float>(open->second.y);
    const bool speedBuffed = std::any_of(buffs.buffs.begin(), buffs.buffs.end(),
                                         [](const auto& b) { return b->kind() == BuffKind::Speed; });
    if (speedBuffed && open != terrainSpeeds.end() && speed != 0.0f) {
        Vector2i buffed = open->second;
        buffs.combineSpeed(buffed);
        if (buffed.y != 0)
            bonus = static_cast<float>(buffed.x) / static_cast<float>(buffed.y) / speed - 1.0f;
    }
    return canMove();
}

// Counts the turns a route takes by walking it with the unit's own cost counters. Gives 0 for an
// empty route, or when a step has no terrain or no cost.
int32_t Unit::pathTurns(const std::vector<HexCoord>& route, const StepTerrainSource& map)
{
    if (route.empty())
        return 0;
    // advanceCounter below changes the real counters, so they are saved here and put back whether
    // or not the walk succeeds.
    const CostCounters saved = terrainCostCounters;
    // The walk is worked out hex by hex rather than tick by tick, so a cost read from outside
    // cannot make it run for billions of rounds: a hex takes cost - gathered ticks (at least one),
    // and every tick but the very last one counts toward the turns.
    int64_t gathered = moveAccumulation;
    int64_t ticks = 0;
    HexCoord from = position;
    bool ok = true;
    for (const HexCoord& hex : route) {
        TerrainType terrain = TerrainType::Impassable;
        int32_t heightDiff = 0;
        int32_t cost = 0;
        if (!map.stepTerrain(from, hex, terrain, heightDiff) || !tickCost(terrain, cost)) {
            ok = false;
            break;
        }
        // With a cost of 5 and 2 ticks gathered the hex takes 3 more; with 7 gathered it still
        // takes 1. What was gathered counts for the first hex only.
        ticks += std::max<int64_t>(int64_t{cost} - gathered, 1);
        gathered = 0;
        advanceCounter(terrain);
        from = hex;
    }
    terrainCostCounters = saved;
    if (!ok)
        return 0;
    // At 10 ticks per turn, 10 ticks make 1 turn and 11 make 2. The lower bound of 1 prevents a
    // division by zero.
    const int64_t turns = 1 + (ticks - 1) / std::max(ticksPerTurn(), 1);
    return static_cast<int32_t>(std::min<int64_t>(turns, std::numeric_limits<int32_t>::max()));
}

// Refuses a route that does not start next to the unit, leaving its orders untouched; later hexes
// are not checked. An empty route is accepted and stops the unit. target is not reset.
bool Unit::setPath(const std::vector<HexCoord>& route, const StepTerrainSource& map)
{
    if (!route.empty() && HexCoord::distance(position, route.front()) != 1)
        return false;
    // This empties path before the copy, so route must not be a reference to the unit's own path.
    clearPath();
    path = route;
    movement = MovementMode::Path;
    clearPursuitCache();
    display_->showPath(position, path, display_->showsPaths() ? pathTurns(path, map) : 0);
    display_->setOrders(MovementMode::Path, HexCoord());
    return true;
}

bool Unit::appendPathHex(const HexCoord& hex)
{
    // Refers into path, so it must not be used after the push_back below, which may move the
    // storage.
    const HexCoord& end = path.empty() ? position : path.back();
    if (HexCoord::distance(end, hex) != 1) {
        Trace::print("invalid path selection - must be 1 hex from end of path");
        GameLogger::instance()->log("invalid path selection - must be 1 hex from end of path");
        return false;
    }
    path.push_back(hex);
    clearPursuitCache();
    return true;
}

// Hexes ahead of the first bad one stay in the path and are shown, though the answer is false. A
// pursuit is broken first, so that the new hexes continue from the unit's position and not from
// the pursuit's path.
bool Unit::extendPath(const std::vector<HexCoord>& hexes, const StepTerrainSource& map)
{
    breakPursuit();
    bool all = true;
    for (const HexCoord& hex : hexes) {
        if (!appendPathHex(hex)) {
            all = false;
            break;
        }
    }
    display_->showOrderMarker(movement);
    display_->showPath(position, path, display_->showsPaths() ? pathTurns(path, map) : 0);
    return all;
}

// Keeps the path, so the unit can walk on with a target set. If no unit has the id, target and
// mode still change, but the last known position stays and the display is not told.
void Unit::setPriorityTarget(int32_t targetId, const Units& units)
{
    target = targetId;
    if (movement == MovementMode::Pursuit)
        Trace::print("unit %d breaking pursuit - priority target set", id);
    movement = MovementMode::PathTarget;
    clearPursuitCache();
    for (const auto& unit : units) {
        if (unit && unit->id == targetId) {
            lastKnownPosition = unit->position;
            display_->setOrders(movement, lastKnownPosition);
            display_->showOrderMarker(movement);
            break;
        }
    }
}

void Unit::breakPursuit()
{
    if (movement != MovementMode::Pursuit)
        return;
    Trace::print("unit %d breaking pursuit", id);
    movement = MovementMode::Path;
    path.clear();
    clearPursuitCache();
    display_->clearPath();
    display_->setOrders(MovementMode::Path, HexCoord());
}

// Goes further than breakPursuit: it acts in any mode and also sets target to 0.
void Unit::clearOrders()
{
    path.clear();
    movement = MovementMode::Path;
    target = 0;
    clearPursuitCache();
    display_->clearPath();
    display_->setOrders(MovementMode::Path, HexCoord());
}

// Leaves movement and target as they are; a caller that wants new orders sets them afterwards.
void Unit::clearPath()
{
    path.clear();
    clearPursuitCache();
    display_->clearPath();
}

void Unit::refreshTargetPosition(const Units& units)
{
    if (movement != MovementMode::Pursuit && movement != MovementMode::PathTarget)
        return;
    for (const auto& unit : units) {
        if (unit && unit->id == target) {
            lastKnownPosition = unit->position;
            break;
        }
    }
    // Sent even when the target is no longer in the list; the display then gets the last position
    // known.
    display_->setOrders(movement, lastKnownPosition);
}

void Unit::setOwner(uint32_t owner)
{
    playerId = owner;
    clearPursuitCache();
    display_->setOwner(owner);
}

// Places the unit without deriving a facing from the move, unlike updatePosition; only an
// orientation out of range is reset to 0.
void Unit::setPosition(const HexCoord& hex)
{
    position = hex;
    clearPursuitCache();
    display_->setPosition(hex);
    if (!isValidDirection(orientation)) {
        Trace::print("fixing invalid orientation on set position");
        orientation = 0;
    }
}

void Unit::updatePosition(const HexCoord& hex, bool teleport)
{
    int direction = 0;
    // Must come before position is overwritten, as the direction runs from the old hex to the new.
    // A teleport, or a hex that yields no direction, keeps the old facing.
    if (!teleport && HexCoord::directionTo(position, hex, direction))
        orientation = direction;
    if (!isValidDirection(orientation)) {
        Trace::print("fixing invalid orientation on moveto");
        orientation = 0;
    }
    position = hex;
    clearPursuitCache();
    display_->moveTo(hex, teleport);
}

} // namespace vx
