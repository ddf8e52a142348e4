/*
 * Keeps a game state's derived data and unit displays in step with its stored fields. A new game
 * through setup and a restored document both finish in onRestored, which checks unit ids and
 * rebuilds sight blockers and teams. Displays come from a factory that may be set before or after
 * the units exist; they are created per unit, then attached or detached together, with
 * displaysAttached_ recording which. deepCopy yields a state cut loose from displays and borrowed
 * helpers.
 */
#include "world/HexState.h"

#include "brask/Assert.h"
#include "brask/Trace.h"
#include "world/HexMap.h"

#include <algorithm>
#include <vector>

namespace vx {

VX_DEFINE_PERSISTABLE(HexState)
VX_REGISTER_PERSISTABLE(HexState)

void HexState::bindFields(ObjectBinder<HexState>& b)
{
    // Teams, sight blockers and everything about displays are not bound: the first two are derived
    // again in onRestored.
    b.bind("name", &HexState::name)
        .bind("map", &HexState::map)
        .bind("mapId", &HexState::mapId)
        .bind("nextId", &HexState::nextId)
        .bind("startingGold", &HexState::startingGold)
        .bind("sealedDeck", &HexState::sealedDeck)
        .bind("turnLimit", &HexState::turnLimit)
        .bind("victoryPoints", &HexState::victoryPoints)
        .bind("random", &HexState::random)
        .bind("version", &HexState::version)
        .bind("gameOver", &HexState::gameOver)
        .bind("outcome", &HexState::outcome)
        .bind("players", &HexState::players)
        .bind("units", &HexState::units)
        .bind("objectives", &HexState::objectives)
        .bind("triggers", &HexState::triggers)
        .bind("controlPointIds", &HexState::controlPointIds);
}

// Ends in onRestored so that a new game gets the same checks and derived data as a restored one.
// The units and turnLimit are left as they are.
bool HexState::setup(const std::string& gameName, uint32_t gameMapId, const std::string& mapFile, int32_t gold,
                     uint32_t pointsToWin, const std::vector<Player>& gamePlayers)
{
    name = gameName;
    mapId = gameMapId;
    map = mapFile;
    startingGold = gold;
    victoryPoints = pointsToWin;
    nextId = 1;
    version = 0;
    sealedDeck = false;
    players = gamePlayers;
    return onRestored();
}

HexState HexState::deepCopy() const
{
    // The member-wise copy still shares units and helper pointers with this state; the lines below
    // undo that.
    HexState copy(*this);
    copy.displayFactory_.reset();
    copy.displaysAttached_ = false;
    copy.unitIndex = nullptr;
    // A playback replay lends this pointer to the state for its own duration and resets it only
    // there, so a copy that kept it would point at a dead object afterwards.
    copy.replaySight = nullptr;
    // Each unit's copy takes the place the state's copy made for the unit itself.
    for (auto& unit : copy.units) {
        if (unit)
            unit = deepCloneUnit(*unit);
    }
    copy.triggers = triggers.detachedCopy();
    return copy;
}

bool HexState::preRestore()
{
    // Must come before the units are cleared, since the displays are reached through them.
    if (displaysAttached_)
        detachDisplays();
    units.clear();
    players.clear();
    // The player-to-team map is rebuilt from the players read; entries of players that are gone
    // must not survive into the new document.
    teams.teams.clear();
    startingGold = 0;
    turnLimit = 100;
    victoryPoints = 20;
    losBlockers.clear();
    return true;
}

bool HexState::onRestored()
{
    if (displayFactory_ && displaysEnabled)
        createDisplays();

    bool ok = true;
    std::vector<int32_t> ids;
    ids.reserve(units.size());
    for (const auto& unit : units)
        ids.push_back(unit->id);
    // Sorting a separate list puts equal ids side by side and leaves the unit order alone: 3, 1, 3
    // becomes 1, 3, 3. A duplicate makes the result false, but the derived data is still built.
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) {
        Trace::print("duplicate unit ids in game state");
        ok = false;
    }

    // Cleared here too, because setup arrives without going through preRestore.
    losBlockers.clear();
    for (const auto& unit : units)
        unit->collectLosBlockers(losBlockers);

    rebuildTeams();
    return ok;
}

// Adds or overwrites entries and removes none. If two players share an id, the later one's team
// stands.
void HexState::rebuildTeams()
{
    for (const Player& player : players)
        teams.teams[static_cast<int32_t>(player.id)] = player.team;
}

// Id 0 stands for no player and is Neutral; any other id is expected to be among the players.
PlayerColor HexState::playerColor(uint32_t playerId) const
{
    if (playerId == 0)
        return PlayerColor::Neutral;
    for (const Player& player : players) {
        if (player.id == playerId)
            return player.color;
    }
    ASSERT(false, "unknown player id");
    return PlayerColor::Neutral;
}

void HexState::setDisplayFactory(std::shared_ptr<UnitDisplayFactory> factory)
{
    displayFactory_ = std::move(factory);
    if (displaysEnabled)
        createDisplays();
}

// Stops at the first unit that fails; units before it keep their new displays.
bool HexState::createDisplays()
{
    if (!displayFactory_)
        return false;
    for (const auto& unit : units) {
        if (!giveDisplay(*unit, "unable to connect unit display"))
            return false;
        const std::shared_ptr<UnitDisplay>& display = unit->getDisplay();
        // Path turns are worked out only for a display that shows paths, others get 0. Without a
        // current map no path is shown.
        if (const std::shared_ptr<HexMap> current = currentMap())
            display->showPath(unit->position, unit->path, display->showsPaths() ? unit->pathTurns(unit->path, *current) : 0);
    }
    return true;
}

// The caller must have checked that a factory is set. The unit receives the display before it is
// attached, so it still holds it when attaching fails.
bool HexState::giveDisplay(Unit& unit, const char* connectFailure)
{
    std::shared_ptr<UnitDisplay> display;
    if (!displayFactory_->createDisplay(unit.playerId, static_cast<int32_t>(playerColor(unit.playerId)),
                                        unit.getDefinedName(), unit.id, display) ||
        !display) {
        Trace::print("unable to create display object");
        return false;
    }
    unit.setDisplay(display);
    // A display made while the state is already attached has to join the others at once, as
    // attachDisplays then returns early.
    if (displaysAttached_ && !display->attach()) {
        Trace::print("%s", connectFailure);
        return false;
    }
    return true;
}

bool HexState::attachDisplays()
{
    Trace::print("attaching state %s", name.c_str());
    if (displaysAttached_ || !displayFactory_)
        return true;
    bool ok = true;
    for (const auto& unit : units) {
        const auto& display = unit->getDisplay();
        if (display->attach()) {
            display->setHitpoints(unit->remainingHp, unit->hitpoints);
            display->setOccupied(unit->occupied, 0);
        } else {
            ok = false;
        }
    }
    // Set even when some displays failed, so a second call does nothing until detachDisplays has
    // run.
    displaysAttached_ = true;
    return ok;
}

void HexState::detachDisplays()
{
    Trace::print("detaching state %s", name.c_str());
    for (const auto& unit : units)
        unit->getDisplay()->detach();
    displaysAttached_ = false;
}

} // namespace vx
