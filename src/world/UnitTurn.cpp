// The rules of Unit that need the map and the sides: sight, steps, pursuit, shots and the turn
// boundaries.
#include "brask/Assert.h"
#include "brask/Trace.h"
#include "world/HexMap.h"
#include "world/PathFinder.h"
#include "world/Player.h"
#include "world/Teams.h"
#include "world/TurnContext.h"
#include "world/UnitHexIndex.h"
#include "world/Unit.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace vx {

namespace {

// Linear search that skips empty entries; null when no unit has the id, so callers must test the
// result.
std::shared_ptr<Unit> findUnit(const Unit::Units& units, int32_t id)
{
    for (const auto& unit : units)
        if (unit && unit->id == id)
            return unit;
    return nullptr;
}

} // namespace

// --- Sight ---

bool Unit::canSeeHex(HexMap& map, const HexCoord& hex, const std::vector<HexCoord>& blockers) const
{
    if (blind)
        return false;
    bool seesHidden = false;
    // A negative distance is refused before the cast, since -1 as uint32_t would become
    // 4294967295. visionRange also reports whether the unit sees hidden ones, which does not
    // matter for a bare hex.
    const int distance = HexCoord::distance(position, hex);
    if (distance < 0 || static_cast<uint32_t>(distance) > visionRange(seesHidden))
        return false;
    return map.lineTracer.traceLine(hex, position, blockers);
}

// Judges one viewer alone, for this unit taken to stand on hex. An always visible unit or a
// prisoner skips the sight test, except when the question is about targeting and
// visibilityRequiredForTargeting is set: then it must be seen like any other unit.
bool Unit::isSeenBy(const Unit& viewer, HexMap& map, const HexCoord& hex, const std::vector<HexCoord>& blockers,
                    bool forTargeting) const
{
    if ((alwaysVisible || pow) && (!forTargeting || !visibilityRequiredForTargeting))
        return true;
    if (viewer.blind || !viewer.canSeeHex(map, hex, blockers))
        return false;
    bool seesHidden = false;
    // Called only for seesHidden; canSeeHex has already checked the distance against the range.
    viewer.visionRange(seesHidden);
    int32_t range = 0;
    if (seesHidden || !hiding(range))
        return true;
    // A hiding unit is still seen from close by: with a range of 1 it shows to a viewer on the
    // next hex, but not to one 2 hexes away.
    return HexCoord::distance(viewer.position, hex) <= range;
}

// Sight is shared by a side: one unit of the viewer's side that sees this one is enough, and the
// viewer itself need not. A unit of the viewer's own player is visible at once. Without a unit of
// that side in the list the answer is false, even for an always visible unit.
bool Unit::isVisibleToSide(const Unit& viewer, const Units& units, const std::vector<HexCoord>& blockers,
                           const Teams& teams, HexMap& map, bool forTargeting) const
{
    if (playerId == viewer.playerId)
        return true;
    // Seen whoever looks: any unit of the viewer's side will do.
    const bool seenByAll = (alwaysVisible || pow) && (!forTargeting || !visibilityRequiredForTargeting);
    const Teams::Side side = teams.sideOf(static_cast<int32_t>(viewer.playerId));
    for (const auto& unit : units) {
        if (!unit || !side.contains(static_cast<int32_t>(unit->playerId)))
            continue;
        // canSeeHex repeats these tests, so skipping here changes no answer and only saves calls.
        // Units seen by all must bypass them, or distance would hide them.
        if (!seenByAll) {
            // The cheap half of isSeenBy first: a blind unit or one out of sight range sees nothing.
            bool seesHidden = false;
            const int distance = HexCoord::distance(unit->position, position);
            if (unit->blind || distance < 0 || static_cast<uint32_t>(distance) > unit->visionRange(seesHidden))
                continue;
        }
        if (isSeenBy(*unit, map, position, blockers, forTargeting))
            return true;
    }
    return false;
}

// --- Movement that needs the map ---

bool Unit::canEnterHex(const HexCoord& hex) const
{
    const std::shared_ptr<HexMap> map = currentMap();
    std::vector<TerrainType> kinds;
    if (!map || !map->hexTerrains(hex, kinds))
        return false;
    // A stationary unit ignores terrainSpeeds and is refused only where the whole hex is water or
    // the whole hex is barrier; a hex of water and land is accepted. An empty list of kinds is
    // refused too, because all_of is true for it.
    if (stationary) {
        const auto all = [&](TerrainType t) {
            return std::all_of(kinds.begin(), kinds.end(), [t](TerrainType k) { return k == t; });
        };
        return !all(TerrainType::Water) && !all(TerrainType::Barrier);
    }
    // One passable kind is enough on a mixed hex. Both numbers of the speed must be positive, so
    // an entry of (0, 1) does not open the hex.
    return std::any_of(kinds.begin(), kinds.end(), [this](TerrainType k) {
        const auto speed = terrainSpeeds.find(k);
        return speed != terrainSpeeds.end() && speed->second.x > 0 && speed->second.y > 0;
    });
}

// The finder takes its mover from setMover, which therefore has to come before the search.
bool Unit::findPath(const Units& units, const HexMap& map, const HexCoord& from, const HexCoord& to,
                    std::vector<HexCoord>& route, bool avoidIdleUnits) const
{
    PathFinder finder(units, map);
    finder.setMover(*this, avoidIdleUnits);
    return finder.findPath(from, route, to);
}

// Gives the caller a copy, as the pointer from nextStep leads into the unit's own path or pursuit
// cache and goes stale when they change.
bool Unit::nextStepHex(const Units& units, const HexMap& map, HexCoord& hex)
{
    const HexCoord* step = nextStep(units, map);
    if (!step)
        return false;
    hex = *step;
    return true;
}

// Null means there is no step to take. A path is read afresh on each call, while a pursuit step is
// searched once and kept until clearPursuitCache. The cache is looked at before the movement mode,
// so code that changes the mode has to clear it.
const HexCoord* Unit::nextStep(const Units& units, const HexMap& map)
{
    if (!pursuitStepComputed) {
        if (movement != MovementMode::Pursuit)
            return path.empty() ? nullptr : &path.front();
        // Marked before the search, so a failed search is remembered as well and not repeated on
        // each tick.
        pursuitStepComputed = true;
        pursuitStepValid = false;
        std::vector<HexCoord> route;
        // The route leads to where the target was last seen, not to where it is now, so a pursuer
        // gains no knowledge of moves out of its side's sight.
        if (findPath(units, map, position, lastKnownPosition, route, false) && !route.empty()) {
            pursuitStep = route.front();
            pursuitStepValid = true;
        }
    }
    return pursuitStepValid ? &pursuitStep : nullptr;
}

// Gathers one point of movement per call and answers true once the next step is paid for; the move
// itself is left to tryStep. With a cost of 3 and nothing gathered, the first two calls answer
// false and the third true.
bool Unit::advanceMove(const Units& units, const HexMap& map, HexCoord& hex, TerrainType& terrain)
{
    // The hex is copied out only for a step taken: most ticks of a unit only gather.
    const HexCoord* step = nextStep(units, map);
    if (!step)
        return false;
    const HexCoord& to = *step;
    int32_t cost = 0;
    // Only a unit without buffs uses the memo, because buffs can alter the cost while the map and
    // the two hexes that form its key stay the same.
    const bool plain = buffs.buffs.empty();
    const StepMemo& memo = stepMemo_;
    if (plain && memo.valid && memo.map == &map && memo.fromX == position.x && memo.fromY == position.y &&
        memo.toX == to.x && memo.toY == to.y) {
        terrain = memo.terrain;
        cost = memo.cost;
    } else {
        // The height difference is widened to 64 bits before abs, since the lowest int32_t has no
        // positive counterpart.
        int32_t heightDiff = 0;
        // A step the map cannot describe, or one too steep, costs nothing and is never taken, even
        // for a unit whose data gives the impassable kind a speed.
        if (map.stepTerrain(position, to, terrain, heightDiff) &&
            std::abs(static_cast<int64_t>(heightDiff)) <= static_cast<int64_t>(climb)) {
            // A cost of 0 marks a step that cannot be made: the test for cost < 1 below refuses it
            // however much has been gathered.
            if (!tickCost(terrain, cost))
                cost = 0;
        } else {
            terrain = TerrainType::Impassable;
        }
        if (plain)
            stepMemo_ = {&map, position.x, position.y, to.x, to.y, terrain, cost, true};
    }
    // Gathering stops at the cost, so waiting saves up nothing extra. It goes on while canMove is
    // false, and the step is then due as soon as the unit may move.
    if (moveAccumulation < cost)
        ++moveAccumulation;
    if (!canMove() || moveAccumulation < cost || cost < 1)
        return false;
    hex = to;
    return true;
}

// Steps onto the hex unless a blocking unit stands there. When refused, blocker holds that unit's
// id, and path and gathered movement stay as they were, so the step can be tried again. The hex is
// expected to be the unit's next step; this is not checked.
bool Unit::tryStep(const HexCoord& hex, TerrainType terrain, const TurnContext& ctx, int32_t& blocker)
{
    // The first blocking unit on the hex in list order.
    const Unit* found = nullptr;
    if (ctx.hexes) {
        // Answering false ends the walk at the first blocker.
        ctx.hexes->forEachAt(hex, [&](const std::shared_ptr<Unit>& unit) {
            if (unit->blocking && unit->position == hex)
                found = unit.get();
            return !found;
        });
    } else {
        for (const auto& unit : ctx.units) {
            if (unit && unit->blocking && unit->position == hex) {
                found = unit.get();
                break;
            }
        }
    }
    if (found) {
        blocker = found->id;
        return false;
    }
    moveTo(hex, ctx, false);
    // Drops the front of the path as the step just made. A pursuer has no path to shorten; its
    // next step is searched anew.
    if (movement != MovementMode::Pursuit && !path.empty())
        path.erase(path.begin());
    moveAccumulation = 0;
    advanceCounter(terrain);
    // The cached step started from the old hex and would be wrong from the new one.
    clearPursuitCache();
    return true;
}

void Unit::moveTo(const HexCoord& hex, const TurnContext& ctx, bool teleport)
{
    if (!ctx.replay)
        Trace::printChannels(TraceChannel::GameRules, "unit %d moves to (%d, %d)", id, hex.x, hex.y);
    // Saved before updatePosition overwrites it, because the index needs the hex the unit left.
    const HexCoord from = position;
    updatePosition(hex, teleport);
    if (ctx.hexes)
        ctx.hexes->moved(*this, from);
    // Each pursuer follows by itself alone; the walk over every unit is spared while none pursues.
    if (!ctx.withoutPursuers && (!ctx.hexes || ctx.hexes->mayHavePursuers())) {
        for (const auto& unit : ctx.units) {
            if (!unit || unit.get() == this || unit->movement != MovementMode::Pursuit || unit->target != id)
                continue;
            // The pursuer searches its route again even if it lost sight of this unit. Its
            // lastKnownPosition changes only when its side sees the new hex; otherwise it keeps
            // heading for the old one.
            unit->clearPursuitCache();
            if (isVisibleToSide(*unit, ctx.units, ctx.blockers, ctx.teams, ctx.map, false))
                unit->lastKnownPosition = position;
        }
    }
    // The unit's own move may have brought its target into sight, so the remembered position is
    // refreshed from the new hex.
    if (movement == MovementMode::Pursuit || movement == MovementMode::PathTarget) {
        const auto pursued = findUnit(ctx.units, target);
        if (pursued && pursued->isVisibleToSide(*this, ctx.units, ctx.blockers, ctx.teams, ctx.map, false))
            lastKnownPosition = pursued->position;
    }
}

// Repeating the current pursuit succeeds without a sight test, so it holds while the target is out
// of view. A new target must exist and be visible; this is tested before anything changes, so a
// refusal leaves the present orders intact.
bool Unit::pursue(const Units& units, int32_t targetId, const TurnContext& ctx)
{
    if (movement == MovementMode::Pursuit && target == targetId)
        return true;
    const auto pursued = findUnit(units, targetId);
    if (!pursued || !pursued->isVisibleToSide(*this, units, ctx.blockers, ctx.teams, ctx.map, false))
        return false;
    clearPath();
    target = targetId;
    movement = MovementMode::Pursuit;
    // moveTo skips its walk over the pursuers while the index knows of none, so without this call
    // the target's moves would go unnoticed.
    if (ctx.hexes)
        ctx.hexes->pursuitBegun();
    lastKnownPosition = pursued->position;
    clearPursuitCache();
    display_->setOrders(movement, lastKnownPosition);
    display_->showOrderMarker(movement);
    return true;
}

bool Unit::setOrders(const UnitOrders& orders, const TurnContext& ctx)
{
    bool ok = true;
    switch (orders.movement) {
    case MovementMode::Path:
        ok = setPath(orders.path, ctx.map);
        break;
    case MovementMode::PathTarget:
        setPriorityTarget(orders.target, ctx.units);
        break;
    case MovementMode::Pursuit:
        ok = pursue(ctx.units, orders.target, ctx);
        break;
    }
    // Cleared even when the orders were refused, so the next step is worked out from whatever
    // orders now stand.
    clearPursuitCache();
    return ok;
}

// Has to run while the destroyed unit is still in ctx.units, as it is looked up there to test
// whether this unit's side saw it. An unseen loss changes nothing: a pursuer keeps making for the
// last known position.
void Unit::onUnitDestroyed(int32_t destroyedId, const TurnContext& ctx)
{
    if (destroyedId != target)
        return;
    const auto destroyedUnit = findUnit(ctx.units, destroyedId);
    if (!destroyedUnit || !destroyedUnit->isVisibleToSide(*this, ctx.units, ctx.blockers, ctx.teams, ctx.map, false))
        return;
    if (movement == MovementMode::Pursuit) {
        breakPursuit();
    } else if (movement == MovementMode::PathTarget) {
        movement = MovementMode::Path;
        clearPursuitCache();
        display_->setOrders(MovementMode::Path, HexCoord());
    }
}

// --- Shots and turns ---

bool Unit::tick(TurnContext& ctx)
{
    if (destroyed)
        return false;
    // Comes before the attack, so the shot is fired from the state this behaviour leaves behind.
    // It is also why destroyed is read again at the end.
    runAutomaticBehaviour(ctx);
    bool canShoot = true;
    buffs.canShoot(canShoot);
    if (!pow && canShoot && weapon)
        attack(ctx, true);
    return !destroyed;
}

// Passes false to attack, so the weapon gathers no further tick and fires only if it is already
// ready.
bool Unit::fireTick(TurnContext& ctx)
{
    if (destroyed)
        return false;
    bool canShoot = true;
    buffs.canShoot(canShoot);
    // The second shot of a tick looks only at the buffs: a prisoner is held by its "pow" buff.
    if (canShoot && weapon)
        attack(ctx, false);
    return !destroyed;
}

// True only when a shot was fired. The weapon gathers its tick before the readiness test, so the
// tick that completes the loading can fire at once.
bool Unit::attack(TurnContext& ctx, bool accumulate)
{
    if (!weapon)
        return false;
    if (accumulate)
        weapon->accumulateTick();
    if (!weapon->readyToFire())
        return false;
    return fire(ctx);
}

bool Unit::fire(TurnContext& ctx)
{
    ValueRange range;
    int32_t bonus = 0;
    weaponRange(range, bonus);

    // The units in reach, in list order: the target chosen among equals is the first.
    std::vector<std::shared_ptr<Unit>> candidates;
    // The shooter's side, gathered for the first unit within range.
    std::optional<Teams::Side> side;
    // Each unit judged by itself alone, so the index may offer them in any order. Cheapest tests
    // first: the range, the side, then the look-ups.
    const auto inReach = [&](const std::shared_ptr<Unit>& unit) {
        // A unit of the same owner is on the shooter's side: most units near a unit are its own.
        if (!unit || unit->playerId == playerId || unit->id == id || unit->remainingHp <= 0 || unit->indestructible ||
            unit->pow)
            return false;
        const int distance = HexCoord::distance(position, unit->position);
        if (distance < range.low || distance > range.high)
            return false;
        // Looked up once per call at most, and not at all when no foreign unit is within range.
        if (!side)
            side = ctx.teams.sideOf(static_cast<int32_t>(playerId));
        if (side->contains(static_cast<int32_t>(unit->playerId)))
            return false;
        // Only the answer counts here: a weapon without damage against this unit type cannot
        // choose it. The range itself is not used.
        ValueRange damageRange;
        if (!weapon->damageRangeAgainst(unit->unitType, damageRange))
            return false;
        // Any unit of the shooter's side may do the spotting. A direct weapon still needs its own
        // clear line from the shooter below; an indirect one does not.
        if (!unit->isVisibleToSide(*this, ctx.units, ctx.blockers, ctx.teams, ctx.map, true))
            return false;
        return weapon->indirect || ctx.map.lineTracer.traceLine(position, unit->position, ctx.blockers);
    };
    if (ctx.hexes) {
        // The index is given only the upper range; inReach itself rejects units closer than
        // range.low.
        ctx.hexes->selectWithin(position, range.high, inReach, candidates);
    } else {
        for (const auto& unit : ctx.units)
            if (inReach(unit))
                candidates.push_back(unit);
    }
    if (candidates.empty())
        return false;
    const std::shared_ptr<Unit> victim = chooseTarget(candidates);
    if (!victim)
        return false;

    // Reached only with a victim chosen, so a weapon that finds no target does not use up a shot.
    weapon->advanceShot();
    int32_t damage = 0;
    bool critical = false;
    if (!weapon->rollDamage(ctx.seed, victim->unitType, buffs, damage, critical)) {
        ASSERT(false, "unable to calc damage");
        return false;
    }
    // Armour comes first, so that shoot and applyDamage are given the same figure.
    victim->buffs.applyArmor(damage);
    shoot(*victim, damage, critical);
    // The shot may have set the victim after its shooter.
    if (ctx.hexes && victim->movement == MovementMode::Pursuit)
        ctx.hexes->pursuitBegun();
    victim->applyDamage(damage);
    // Candidates had hit points left, so a kill is counted once: a victim with 5 that takes 8 ends
    // at or below 0 and can't be chosen again. The kill is added before checkPromotion so that it
    // counts towards the promotion.
    if (victim->remainingHp <= 0) {
        ++kills;
        int32_t healed = 0;
        checkPromotion(healed);
        ctx.kills.push_back({victim->id, playerId});
    }
    return true;
}

// Adds this unit to the caller's list of sight blockers, then applies healing or damage from
// buffs. True means no hit points are left.
bool Unit::startTurn(const Units&, std::vector<HexCoord>& blockers, std::vector<Player>&)
{
    clearPursuitCache();
    if (blocksLOS)
        blockers.push_back(position);
    int32_t change = 0;
    if (buffs.hitpointChange(change))
        speedChanged();
    if (change > 0) {
        heal(change);
    } else if (change < 0) {
        // Negating the lowest int32_t would overflow, so -2147483648 becomes 2147483647 damage; -5
        // simply becomes 5.
        const int32_t damage = change == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -change;
        applyDamage(damage);
        // Shown after applyDamage, so the last argument tells whether this damage finished the
        // unit.
        display_->directDamage(damage, false, remainingHp <= 0);
    }
    return remainingHp <= 0;
}

// Answers true when a transitory unit's time is up and it is to be removed. A timeToLive of 2
// drops to 1 and the unit stays; at the next end of turn it reaches 0 and the unit goes.
bool Unit::endTurn(const Units& units, std::vector<Player>&, HexMap&)
{
    bool remove = false;
    if (transitory) {
        // Keeps the countdown from wrapping past the lowest value.
        if (timeToLive > std::numeric_limits<int32_t>::min())
            --timeToLive;
        if (timeToLive <= 0) {
            Trace::print("removing summoned unit %d", id);
            remove = true;
        }
    }
    // Taken before expiry, so the display gets new images only when the number of buffs changed.
    const size_t buffCount = buffs.buffs.size();
    if (buffs.expireBuffs())
        speedChanged();
    if (buffs.buffs.size() != buffCount)
        display_->setBuffs(buffs.imageNames(hero));

    // A prisoner goes over to the player whose units stand next to it, if that is just one.
    // Neighbours owned by 2 and 2 free it for 2; owners 2 and 3 leave it captive. Units of player
    // 0 and of its present owner count neither for nor against, which lets 0 stand for "none
    // found".
    if (pow) {
        uint32_t liberator = 0;
        bool oneOwner = true;
        for (const auto& unit : units) {
            if (!unit || unit.get() == this || unit->playerId == 0 || unit->playerId == playerId ||
                HexCoord::distance(position, unit->position) != 1)
                continue;
            if (liberator != 0 && liberator != unit->playerId)
                oneOwner = false;
            liberator = unit->playerId;
        }
        if (liberator != 0 && oneOwner) {
            Trace::print("unit %d liberated by %d", id, static_cast<int32_t>(liberator));
            setOwner(liberator);
            pow = false;
            // Flag and buff must go together: tick looks at both, fireTick only at the buffs.
            buffs.removeByName("pow");
            display_->setBuffs(buffs.imageNames(hero));
        }
    }
    return remove;
}

} // namespace vx
