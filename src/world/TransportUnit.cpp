/*
 * Extends the unit's restore, copy and turn steps to the one passenger aboard, which is held by a
 * shared pointer and may be absent.
 */
#include "world/TransportUnit.h"

#include "world/NullDisplay.h"

namespace vx {

VX_DEFINE_PERSISTABLE(TransportUnit)
VX_REGISTER_PERSISTABLE(TransportUnit)

void TransportUnit::bindFields(ObjectBinder<TransportUnit>& b)
{
    b.bind("passenger", &TransportUnit::passenger, overrideKey).base<Unit>();
}

bool TransportUnit::onRestored()
{
    if (passenger)
        passenger->setDisplay(std::make_shared<NullDisplay>());
    Unit::onRestored();
    return true;
}

void TransportUnit::unshare()
{
    // A copied transport still points to the original's passenger. deepCloneUnit calls unshare on
    // the new passenger in turn, so a transport within a transport is separated as well.
    Unit::unshare();
    if (passenger)
        passenger = deepCloneUnit(*passenger);
}

bool TransportUnit::endTurn(const Units& units, std::vector<Player>& players, HexMap& map)
{
    // True from the passenger means it is gone; the transport's own turn end runs either way.
    if (passenger && passenger->endTurn(units, players, map))
        passenger.reset();
    return Unit::endTurn(units, players, map);
}

bool TransportUnit::startTurn(const Units& units, std::vector<HexCoord>& blockers, std::vector<Player>& players)
{
    if (passenger && passenger->startTurn(units, blockers, players))
        passenger.reset();
    return Unit::startTurn(units, blockers, players);
}

bool TransportUnit::getPassenger(std::shared_ptr<Unit>& out) const
{
    if (!passenger)
        return false;
    out = passenger;
    return true;
}

void TransportUnit::loadPassenger(std::shared_ptr<Unit> unit)
{
    if (unit)
        unit->setDisplay(std::make_shared<NullDisplay>());
    passenger = std::move(unit);
}

} // namespace vx
