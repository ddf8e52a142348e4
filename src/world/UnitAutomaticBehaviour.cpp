// The automatic behaviour of computer-controlled units: walk to the nearest resource or control
// point, pursue a visible enemy or fall back on an enemy headquarters, hunt marked units.
#include "brask/Trace.h"
#include "world/HexMap.h"
#include "world/Teams.h"
#include "world/TurnContext.h"
#include "world/Unit.h"

#include <limits>

namespace vx {

namespace {

// The behaviour asks for "headquarters"; the game names its headquarters "hq" and "cpuhq".
bool hasWantedName(const Unit& unit, const std::string& wanted)
{
    if (wanted == "headquarters")
        return unit.name == "hq" || unit.name == "cpuhq";
    return unit.name == wanted;
}

// A weapon that hurts the unit type at both ends of its damage range.
bool canHurt(const Unit& unit, UnitType type)
{
    ValueRange damage;
    return unit.weapon && unit.weapon->damageRangeAgainst(type, damage) && damage.high > 0 && damage.low > 0;
}

} // namespace

// Walks the whole list and passes over units the teams table counts as teammates, so a point the
// unit's own side holds is no goal. out is written only on success; on false the caller's pointer
// keeps its old value.
bool Unit::nearestNamed(const std::string& wanted, const Units& units, const Teams& teams,
                        std::shared_ptr<Unit>& out) const
{
    int best = std::numeric_limits<int>::max();
    std::shared_ptr<Unit> found;
    for (const auto& unit : units) {
        if (!unit || !hasWantedName(*unit, wanted))
            continue;
        if (teams.areTeammates(static_cast<int32_t>(unit->playerId), static_cast<int32_t>(playerId)))
            continue;
        const int distance = HexCoord::distance(position, unit->position);
        // The strict comparison lets the earlier unit in the list win a tie, so the same list
        // gives the same choice.
        if (distance < best) {
            best = distance;
            found = unit;
        }
    }
    if (!found)
        return false;
    out = found;
    return true;
}

void Unit::runAutomaticBehaviour(TurnContext& ctx)
{
    switch (unitAi) {
    case UnitAi::CaptureResources:
        seekNearest("resource", ctx);
        break;
    case UnitAi::CaptureControlPoints:
        seekNearest("controlpoint", ctx);
        break;
    case UnitAi::PursueAny:
        pursueAny(ctx);
        break;
    case UnitAi::PursueMarked:
        pursueMarked(ctx);
        break;
    default:
        break;
    }
}

// Plans only when the unit has no path left. A goal once chosen is therefore walked to the end of
// its path, even if a nearer one turns up on the way.
void Unit::seekNearest(const std::string& wanted, TurnContext& ctx)
{
    if (!path.empty())
        return;
    std::shared_ptr<Unit> goal;
    if (!nearestNamed(wanted, ctx.units, ctx.teams, goal))
        return;
    std::vector<HexCoord> route;
    if (!findPath(ctx.units, ctx.map, position, goal->position, route, true))
        return;
    // In Path mode an empty route would change nothing. In another mode it goes on, because
    // setPath accepts an empty route and puts the unit back into Path mode.
    if (route.empty() && movement == MovementMode::Path)
        return;
    setPath(route, ctx.map);
    if (wanted == "resource")
        Trace::print("ia unit %d set path to nearest resource", id);
}

void Unit::pursueAny(TurnContext& ctx)
{
    // A pursuit whose next step was computed and found invalid is given up here. setPath with an
    // empty route switches movement to Path, which lets the search below run in the same call.
    if (movement == MovementMode::Pursuit && pursuitStepComputed && !pursuitStepValid)
        setPath({}, ctx.map);
    if (movement == MovementMode::Pursuit)
        return;
    // Takes the first unit in list order that passes each test, not the nearest one.
    for (const auto& unit : ctx.units) {
        if (!unit || unit->unitType == UnitType::Building || unit->remainingHp <= 0 || unit->indestructible ||
            unit->pow)
            continue;
        if (ctx.teams.areTeammates(static_cast<int32_t>(unit->playerId), static_cast<int32_t>(playerId)))
            continue;
        if (!canHurt(*this, unit->unitType))
            continue;
        if (!unit->isSeenBy(*this, ctx.map, unit->position, ctx.blockers, true))
            continue;
        pursue(ctx.units, unit->id, ctx);
        Trace::print("ai unit %d pursuing unit %d", id, unit->id);
        return;
    }
    // setPath leaves target alone, so a unit that just dropped a pursuit still has one and may go
    // on to a headquarters. A unit with target 0, or one still walking a path, stays as it is.
    if (target == 0 || (movement == MovementMode::Path && !path.empty()))
        return;
    std::shared_ptr<Unit> headquarters;
    if (!nearestNamed("headquarters", ctx.units, ctx.teams, headquarters))
        return;
    std::vector<HexCoord> route;
    if (findPath(ctx.units, ctx.map, position, headquarters->position, route, true))
        setPath(route, ctx.map);
}

void Unit::pursueMarked(TurnContext& ctx)
{
    // Only an idle unit looks for a mark: a pursuit, a priority target or an unfinished path goes
    // first.
    if (movement != MovementMode::Path || !path.empty())
        return;
    int best = std::numeric_limits<int>::max();
    std::shared_ptr<Unit> marked;
    for (const auto& unit : ctx.units) {
        if (!unit || !unit->buffs.isMarked())
            continue;
        const int distance = HexCoord::distance(position, unit->position);
        if (distance < best) {
            best = distance;
            marked = unit;
        }
    }
    if (marked)
        pursue(ctx.units, marked->id, ctx);
}

} // namespace vx
