// The queries and changes through which the rules and the client read and change a game state.
#include "brask/Trace.h"
#include "brask/io/PersistableFactory.h"
#include "world/HexMap.h"
#include "world/UnitHexIndex.h"
#include "world/HexState.h"
#include "world/ServerErrorLog.h"

#include <algorithm>
#include <iterator>

namespace vx {

namespace {

// Reports a failed purchase to the server and to the trace with one text.
#define VX_PURCHASE_FAILURE(...)                                                                                      \
    do {                                                                                                              \
        logServerError(__FILE__, __LINE__, __VA_ARGS__);                                                              \
        Trace::print(__VA_ARGS__);                                                                                    \
    } while (false)

} // namespace

// A miss leaves out as it was. A hit shares the unit with the list, so changes made through it
// change the state, and the unit outlives its removal from the list, which unloadTransport relies
// on.
bool HexState::findUnit(int32_t unitId, std::shared_ptr<Unit>& out) const
{
    for (const auto& unit : units) {
        if (unit->id == unitId) {
            out = unit;
            return true;
        }
    }
    return false;
}

// The pointer leads into the players vector, so it must not be kept across anything that adds,
// removes or reassigns players.
Player* HexState::findPlayer(uint32_t playerId)
{
    for (Player& player : players)
        if (player.id == playerId)
            return &player;
    return nullptr;
}

const Player* HexState::findPlayer(uint32_t playerId) const
{
    // The cast lets both overloads share one search; that search changes nothing, and the result
    // is const again for the caller.
    return const_cast<HexState*>(this)->findPlayer(playerId);
}

bool HexState::getPlayer(uint32_t playerId, Player& out) const
{
    const Player* player = findPlayer(playerId);
    if (!player)
        return false;
    // A copy: gold or cards changed in out do not reach the state, which takes findPlayer.
    out = *player;
    return true;
}

std::vector<int32_t> HexState::playerIds(bool leaveOutCpu) const
{
    std::vector<int32_t> ids;
    for (const Player& player : players)
        if (!leaveOutCpu || !player.isCpu())
            ids.push_back(static_cast<int32_t>(player.id));
    return ids;
}

int32_t HexState::startingGoldFor(uint32_t playerId) const
{
    const Player* player = findPlayer(playerId);
    const std::shared_ptr<HexMap> map = currentMap();
    PlayerSlot slot;
    // A missing player, map or slot falls back to the state's gold, as does a slot without the
    // override flag. With 100 in the state and 250 in the slot, the answer is 250 with the flag
    // set and 100 without it.
    if (player && map && map->findSlot(player->location, slot) && slot.overrideMapStartingGold)
        return slot.startingGold;
    return startingGold;
}

bool HexState::hasBlockingUnitAt(const HexCoord& hex) const
{
    return std::any_of(units.begin(), units.end(),
                       [&](const auto& unit) { return unit->blocking && unit->position == hex; });
}

bool HexState::isNeutralUnit(int32_t unitId) const
{
    std::shared_ptr<Unit> unit;
    // An unknown id answers false, so false alone does not prove that the unit has an owner.
    return findUnit(unitId, unit) && unit->playerId == 0;
}

bool HexState::isFriendlyUnit(int32_t unitId, uint32_t playerId) const
{
    std::shared_ptr<Unit> unit;
    return findUnit(unitId, unit) &&
           teams.areTeammates(static_cast<int32_t>(unit->playerId), static_cast<int32_t>(playerId));
}

bool HexState::isOtherPlayersUnit(int32_t unitId, uint32_t playerId) const
{
    std::shared_ptr<Unit> unit;
    // For a unit of player 2 this is true when asked for player 1 and false for player 2; a unit
    // with owner 0 answers false for everyone.
    return findUnit(unitId, unit) && unit->playerId != 0 && unit->playerId != playerId;
}

bool HexState::getUnitOrders(int32_t unitId, UnitOrders& out) const
{
    std::shared_ptr<Unit> unit;
    if (!findUnit(unitId, unit))
        return false;
    out = unit->getOrders();
    return true;
}

// --- Fog of war ---

bool HexState::isUnitSeenWithoutViewer(uint32_t playerId, const Unit& unit) const
{
    return unit.alwaysVisible || unit.pow
           || teams.areTeammates(static_cast<int32_t>(unit.playerId), static_cast<int32_t>(playerId));
}

bool HexState::isUnitSeenByViewer(const Unit& viewer, const Unit& unit, HexMap& map) const
{
    // The cheap tests first: a blind viewer or one out of sight range sees nothing.
    bool seesHidden = false;
    const int distance = HexCoord::distance(viewer.position, unit.position);
    // The negative test has to precede the cast, which would turn -1 into 4294967295. The range is
    // inclusive: with a range of 3, a unit 3 hexes away goes on to the line-of-sight test and one
    // 4 away does not.
    if (viewer.blind || distance < 0 || static_cast<uint32_t>(distance) > viewer.visionRange(seesHidden))
        return false;
    return unit.isSeenBy(viewer, map, unit.position, losBlockers, false);
}

bool HexState::isUnitVisibleTo(uint32_t playerId, const Unit& unit)
{
    // Asked before the map is fetched, so these units stay visible even when there is no current
    // map.
    if (isUnitSeenWithoutViewer(playerId, unit))
        return true;
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map)
        return false;
    // A viewer off the player's side is passed over before anything else is asked of it.
    const Teams::Side side = teams.sideOf(static_cast<int32_t>(playerId));
    for (const auto& viewer : units) {
        if (side.contains(static_cast<int32_t>(viewer->playerId)) && isUnitSeenByViewer(*viewer, unit, *map))
            return true;
    }
    return false;
}

bool HexState::isUnitIdVisibleTo(int32_t unitId, uint32_t playerId)
{
    std::shared_ptr<Unit> unit;
    // An id that is not in play counts as not visible.
    return findUnit(unitId, unit) && isUnitVisibleTo(playerId, *unit);
}

bool HexState::canPlayerSeeHex(uint32_t playerId, const HexCoord& hex)
{
    // Answered ahead of the map check, so player 0 gets true without a map as well.
    if (playerId == 0)
        return true;
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map)
        return false;
    for (const auto& viewer : units) {
        // The side is tested first so that the sight test runs only for the player's own side; the
        // first viewer that sees the hex ends the search.
        if (teams.areTeammates(static_cast<int32_t>(viewer->playerId), static_cast<int32_t>(playerId)) &&
            viewer->canSeeHex(*map, hex, losBlockers))
            return true;
    }
    return false;
}

std::vector<int32_t> HexState::visibleUnitIds(uint32_t playerId)
{
    std::vector<int32_t> ids;
    // Each unit not seen outright may walk the whole unit list again, so the work grows with the
    // square of the units: 200 units can mean 40,000 viewer checks.
    for (const auto& unit : units)
        if (isUnitVisibleTo(playerId, *unit))
            ids.push_back(unit->id);
    return ids;
}

// --- Changes ---

bool HexState::spendGold(int32_t amount, uint32_t playerId)
{
    for (Player& player : players) {
        // Gold equal to the amount is enough: 50 pays 50 and leaves 0, while 51 is refused with
        // nothing taken.
        if (player.id == playerId && player.gold >= amount) {
            player.gold -= amount;
            return true;
        }
    }
    return false;
}

bool HexState::removePlayerCard(int32_t slot, uint32_t playerId)
{
    Player* player = findPlayer(playerId);
    if (!player)
        return false;
    // The slot is a value stored on the card, not its index in the vector, so erasing one card
    // leaves the slots of the others valid.
    const auto card = std::find_if(player->cards.begin(), player->cards.end(),
                                   [slot](const PlayerCard& c) { return c.slot == slot; });
    if (card == player->cards.end())
        return false;
    player->cards.erase(card);
    return true;
}

// Every check comes before the first change, so a failed purchase leaves gold, nextId and out
// untouched. The caller still has to place the unit with insertUnit.
bool HexState::purchaseUnit(uint32_t playerId, const std::string& definition, std::shared_ptr<Unit>& out)
{
    Player* player = findPlayer(playerId);
    if (!player) {
        VX_PURCHASE_FAILURE("player %d not found for purchase unit", static_cast<int32_t>(playerId));
        return false;
    }
    std::shared_ptr<Unit> unit;
    if (!PersistableFactory::instance()->restore(definition, unit) || !unit) {
        VX_PURCHASE_FAILURE("unable to create defined unit %s", definition.c_str());
        return false;
    }
    // A price equal to the player's gold passes and leaves him with 0.
    if (unit->cost > player->gold) {
        // The server has long known this report by its misspelt text; the trace spells it right.
        logServerError(__FILE__, __LINE__, "purchase of %s failed for insifficient funds", definition.c_str());
        Trace::print("purchase of %s failed for insufficient funds", definition.c_str());
        return false;
    }
    player->gold -= unit->cost;
    unit->resetState();
    // With nextId 7 the unit becomes 7 and the next one 8. A new game starts at 1, which keeps 0
    // free to mean no unit in canInsertUnit.
    unit->id = nextId++;
    unit->setOwner(playerId);
    out = unit;
    return true;
}

bool HexState::cancelPurchase(uint32_t playerId, const Unit& unit)
{
    Player* player = findPlayer(playerId);
    if (!player) {
        Trace::print("player %d not found for cancel purchase unit", static_cast<int32_t>(playerId));
        return false;
    }
    // Only the gold is returned: the unit list is not touched and the id is not handed out again.
    player->gold += unit.cost;
    return true;
}

bool HexState::canInsertUnit(const HexCoord& hex, const Unit& unit, int32_t leavingId) const
{
    if (!unit.canEnterHex(hex)) {
        Trace::print("insert failed - terrain");
        return false;
    }
    // A unit that does not block may share a hex with others, so only the terrain decides for it.
    if (unit.blocking) {
        for (const auto& occupant : units) {
            if (occupant->blocking && occupant->position == hex && occupant->id != leavingId) {
                Trace::print("unable to insert unit %d hex is occupied by %d", unit.id, occupant->id);
                return false;
            }
        }
    }
    return true;
}

bool HexState::insertUnit(const HexCoord& hex, int32_t orientation, const std::shared_ptr<Unit>& unit)
{
    if (!unit || !canInsertUnit(hex, *unit, 0))
        return false;
    // A display failure below returns with the new position and orientation already set and the
    // unit not in the list; unloadTransport restores both for that reason.
    unit->setPosition(hex);
    unit->orientation = orientation;
    if (displayFactory_ && !giveDisplay(*unit, "unit display unable to connect"))
        return false;
    // A blind unit fails isUnitSeenByViewer as a viewer, so placing it reveals no other unit.
    if (blindNewUnits)
        unit->blind = true;
    units.push_back(unit);
    if (unitIndex)
        unitIndex->added(unit);
    return true;
}

bool HexState::removeUnit(int32_t unitId)
{
    const auto it = std::find_if(units.begin(), units.end(), [unitId](const auto& u) { return u->id == unitId; });
    if (it == units.end())
        return false;
    (*it)->getDisplay()->detach();
    // The index must hear of the unit before the erase, which may release the last reference to
    // it.
    if (unitIndex)
        unitIndex->removed(**it);
    units.erase(it);
    return true;
}

bool HexState::unloadTransport(int32_t transportId, int32_t& passengerId)
{
    std::shared_ptr<Unit> transport;
    if (!findUnit(transportId, transport))
        return false;
    // Nothing leaves play unless the passenger can take the transport's place.
    std::shared_ptr<Unit> passenger;
    if (!transport->getPassenger(passenger) || !passenger ||
        !canInsertUnit(transport->position, *passenger, transportId))
        return false;
    // Kept as a count because the removal invalidates the iterator. A transport third in the list
    // gives 2, and inserting before the element at 2 makes it third again.
    const auto at = std::distance(units.begin(), std::find(units.begin(), units.end(), transport));
    const HexCoord aboard = passenger->position;
    const int32_t facing = passenger->orientation;
    const std::shared_ptr<UnitDisplay> carried = passenger->getDisplay();
    // The transport has to go first: insertUnit exempts no leaving unit, so a blocking transport
    // would still occupy the hex.
    removeUnit(transportId);
    transport->deselect();
    transport->getDisplay()->detach();
    if (!insertUnit(transport->position, 3, passenger)) {
        // All or nothing: a passenger without its display goes back aboard, and the transport
        // back where it stood in the list, shown again.
        passenger->position = aboard;
        passenger->orientation = facing;
        if (passenger->getDisplay() != carried)
            passenger->setDisplay(carried);
        units.insert(std::next(units.begin(), at), transport);
        // The transport returns to the middle of the list without a call to added, so the index is
        // invalidated instead.
        if (unitIndex)
            unitIndex->invalidate();
        if (displaysAttached_)
            transport->getDisplay()->attach();
        return false;
    }
    passengerId = passenger->id;
    return true;
}

bool HexState::extendUnitPath(int32_t unitId, const HexCoord& hex)
{
    std::shared_ptr<Unit> unit;
    const std::shared_ptr<HexMap> map = currentMap();
    if (!findUnit(unitId, unit) || !map)
        return false;
    const std::vector<HexCoord> current = unit->getPath();
    // New routes join the end of the planned path: a unit on A with path B, C that is sent to D is
    // routed from C to D.
    const HexCoord start = current.empty() ? unit->position : current.back();
    std::vector<HexCoord> route;
    if (!unit->findPath(units, *map, start, hex, route, false))
        return false;
    return unit->extendPath(route, *map);
}

bool HexState::clearUnitOrders(int32_t unitId)
{
    std::shared_ptr<Unit> unit;
    if (!findUnit(unitId, unit))
        return false;
    unit->clearOrders();
    return true;
}

void HexState::recordKills(const std::vector<KillRecord>& records)
{
    for (const KillRecord& record : records) {
        std::shared_ptr<Unit> killed;
        // The killed unit must still be in the list, so kills are recorded before removeUnit;
        // otherwise neither side is booked.
        if (!findUnit(record.unitId, killed))
            continue;
        // Killer and owner are looked up independently, so a loss counts even when the killer is
        // not among the players.
        if (Player* killer = findPlayer(record.playerId))
            killer->recordKill(killed->name);
        if (Player* owner = findPlayer(killed->playerId)) {
            ++owner->unitsLost;
            ++owner->turnUnitsLost;
        }
    }
}

// Running totals stay: a player with unitsLost 5 and turnUnitsLost 2 ends with 5 and 0.
void HexState::clearTurnStats()
{
    for (Player& player : players) {
        player.turnKills = 0;
        player.turnUnitsLost = 0;
        player.turnGoldEarned = 0;
        player.turnSpare = 0;
        player.turnVictoryPoints = 0;
        player.surrendered = false;
        player.forfeited = false;
    }
}

void HexState::setGameOver(const GameOutcome& result)
{
    gameOver = true;
    outcome = result;
}

void HexState::showPaths(bool visible)
{
    // While detached the request is dropped, not remembered, so it has to be repeated after
    // attaching.
    if (!displaysAttached_)
        return;
    for (const auto& unit : units)
        unit->getDisplay()->setPathVisible(visible);
}

} // namespace vx
