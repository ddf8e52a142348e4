/*
 * Implements the map document's life: loading it, deriving what the document does not hold,
 * copying it, and answering terrain questions. load opens an archive and hands the reader to read,
 * which has PersistableFactory build the object; preRestore and onRestored prepare it and derive
 * slot numbers, sight flags and the line tracer from the fields read. Terrain answers come from
 * the hexes and the tile set, or from a step table shared by the living FixedTerrain scopes. A
 * single process-wide holder keeps the current map.
 */
#include "world/HexMap.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/ResourceName.h"

#include <algorithm>
#include <cstdint>

namespace vx {

VX_DEFINE_PERSISTABLE(HexMap)
VX_REGISTER_PERSISTABLE(HexMap)

namespace {

// A function-local static, so the holder is built on first use and is empty until a map is set. It
// returns a reference so that setCurrentMap can replace the pointer in place.
std::shared_ptr<HexMap>& currentMapHolder()
{
    static std::shared_ptr<HexMap> map;
    return map;
}

} // namespace

// Returns a copy of the pointer, so a caller that keeps it holds the old map alive across a
// setCurrentMap.
std::shared_ptr<HexMap> currentMap()
{
    return currentMapHolder();
}

void setCurrentMap(std::shared_ptr<HexMap> map)
{
    currentMapHolder() = std::move(map);
}

// The strings are the keys of the stored text and need not match the member: "headquarters" fills
// slots. fileName and lineTracer are not bound; load sets the first and onRestored rebuilds the
// second.
void HexMap::bindFields(ObjectBinder<HexMap>& b)
{
    b.bind("name", &HexMap::name)
        .bind("description", &HexMap::description)
        .bind("victoryPoints", &HexMap::victoryPoints)
        .bind("startingGold", &HexMap::startingGold)
        .bind("maxPlayersRequired", &HexMap::maxPlayersRequired)
        .bind("tileSet", &HexMap::tileSet)
        .bind("headquarters", &HexMap::slots)
        .bind("hexes", &HexMap::hexes)
        .bind("resources", &HexMap::resources)
        .bind("controlPoints", &HexMap::controlPoints)
        .bind("missionUnits", &HexMap::missionUnits)
        .bind("gameTriggers", &HexMap::gameTriggers)
        .bind("titleDialog", &HexMap::titleDialog)
        .bind("turnDialogs", &HexMap::turnDialogs)
        .bind("objectives", &HexMap::objectives);
}

HexMap::HexMap()
    : lineTracer(hexes)
{
}

// Delegates to the default constructor first, so the line tracer is bound to this map's hexes
// before the assignment fills the fields.
HexMap::HexMap(const HexMap& other)
    : HexMap()
{
    *this = other;
}

HexMap& HexMap::operator=(const HexMap& other)
{
    if (this == &other)
        return *this;
    Persistable::operator=(other);
    titleDialog = other.titleDialog;
    turnDialogs = other.turnDialogs;
    fileName = other.fileName;
    tileSet = other.tileSet;
    name = other.name;
    description = other.description;
    victoryPoints = other.victoryPoints;
    startingGold = other.startingGold;
    hexes = other.hexes;
    lineTracer = other.lineTracer;
    // Must follow the tracer's assignment, which brings along the binding to the other map's
    // hexes. Without this the copy would trace over the other map, and through a dangling pointer
    // once that map is gone.
    lineTracer.bind(hexes);
    slots = other.slots;
    resources = other.resources;
    controlPoints = other.controlPoints;
    missionUnits = other.missionUnits;
    objectives = other.objectives;
    maxPlayersRequired = other.maxPlayersRequired;
    gameTriggers = other.gameTriggers;
    return *this;
}

bool HexMap::load(const std::string& name, std::shared_ptr<HexMap>& out, bool* notFound)
{
    out.reset();
    // Starts as true and turns false only once the reader is open, so the two early returns report
    // not found and a failed read does not.
    if (notFound)
        *notFound = true;
    if (!ResourceName::isValidName(name)) {
        Trace::print("invalid map name %s", name.c_str());
        return false;
    }
    std::shared_ptr<ScopedReader> reader;
    if (!ArchiveManager::instance()->openReader(reader, ArchiveManager::Maps, name + ".bp2")) {
        Trace::print("unable to open map %s", name.c_str());
        return false;
    }
    if (notFound)
        *notFound = false;
    std::shared_ptr<HexMap> map;
    if (!read(*reader, map)) {
        Trace::print("unable to read map %s", name.c_str());
        return false;
    }
    map->fileName = name;
    out = std::move(map);
    return true;
}

bool HexMap::read(ScopedReader& reader, std::shared_ptr<HexMap>& out)
{
    out.reset();
    std::shared_ptr<HexMap> map;
    // Only a complete map is handed out; a partly read one is dropped.
    if (!PersistableFactory::instance()->readObject(reader, map) || !map || map->isDefined())
        return false;
    out = std::move(map);
    return true;
}

bool HexMap::preRestore()
{
    // Restoring again into the same map starts from false instead of the value the earlier restore
    // left.
    maxPlayersRequired = false;
    return true;
}

bool HexMap::onRestored()
{
    // One unnumbered slot is enough to renumber them all by their place in the list: slots 2,
    // unnumbered, 5 become 0, 1, 2.
    if (std::any_of(slots.begin(), slots.end(), [](const PlayerSlot& s) { return s.slot == PlayerSlot::unnumbered; })) {
        int32_t number = 0;
        for (PlayerSlot& slot : slots)
            slot.slot = number++;
    }

    // A hex whose tile is missing keeps the flag it had and is only reported; the restore goes on.
    // This loop has to run before the tracer's rebuild, which collects the blocking hexes.
    for (auto& [at, hex] : hexes) {
        HexTile tile;
        if (tileSet && tileSet->findTile(hex.tile, tile))
            hex.blocksLos = tile.blocksLos;
        else
            Trace::print("tile %s not found in tileset", hex.tile.c_str());
    }

    lineTracer.rebuild();

    for (auto& [turn, units] : missionUnits) {
        for (auto unit = units.begin(); unit != units.end();) {
            if (!*unit) {
                unit = units.erase(unit);
                continue;
            }
            // A mission unit keeps the leading part of its path that stays on the map, set again as
            // its orders: a unit stored in pursuit with a path then walks that path.
            std::vector<HexCoord> path = (*unit)->path;
            // Cuts at the first hex off the map, even if later ones are on it again: on, on, off,
            // on keeps the first two. A path wholly on the map is left whole.
            const auto firstOff = std::find_if(path.begin(), path.end(), [this](const HexCoord& h) { return !hasHex(h); });
            path.erase(firstOff, path.end());
            (*unit)->path = path;
            (*unit)->setPath(path, *this);
            if (!hasHex((*unit)->position)) {
                Trace::print("removing unit %d at invalid location", (*unit)->id);
                // erase returns the following unit, so the iterator advances by hand only when the
                // unit stays.
                unit = units.erase(unit);
            } else {
                ++unit;
            }
        }
    }
    return true;
}

void HexMap::listHexes(std::vector<HexCoord>& out) const
{
    out.clear();
    out.reserve(hexes.size());
    for (const auto& [at, hex] : hexes)
        out.push_back(at);
}

bool HexMap::findSlot(int32_t slotNumber, PlayerSlot& out) const
{
    for (const PlayerSlot& slot : slots) {
        if (slot.slot == slotNumber) {
            out = slot;
            return true;
        }
    }
    return false;
}

// Only the outermost scope makes the table. With two nested scopes the count goes 0 to 1 (table
// made), 1 to 2 (nothing), 2 to 1 (table kept), 1 to 0 (table freed). If the table is not usable,
// stepTable_ stays empty and stepTerrain reads the hexes; an inner scope does not try again.
HexMap::FixedTerrain::FixedTerrain(const HexMap& map)
    : map_(map)
{
    if (map_.fixedScopes_++ == 0) {
        auto table = std::make_unique<HexStepTable>(map_);
        if (table->usable())
            map_.stepTable_ = std::move(table);
    }
}

HexMap::FixedTerrain::~FixedTerrain()
{
    if (--map_.fixedScopes_ == 0)
        map_.stepTable_.reset();
}

// heightDiff is written before the tile is looked up, so it can be set although the result is
// false. When the hexes are not neighbours or `to` is off the map, neither output is touched.
bool HexMap::stepTerrainOfHexes(const HexCoord& from, const HexCoord& to, TerrainType& terrain,
                                int32_t& heightDiff) const
{
    // d: the side of the entered hex the unit comes from.
    int d = 0;
    // Asked from `to` towards `from`, because the terrain that counts is on the edge of the hex
    // being entered.
    if (!HexCoord::directionTo(to, from, d))
        return false;
    const auto entered = hexes.find(to);
    if (entered == hexes.end())
        return false;
    const auto left = hexes.find(from);
    if (left == hexes.end()) {
        // A missing `from` does not fail the step: it counts as level and the edge terrain still
        // decides.
        Trace::print("from coord not found for hight");
        heightDiff = 0;
    } else {
        heightDiff = HexStepTable::heightDifference(entered->second.height, left->second.height);
    }
    if (!tileSet)
        return false;
    return tileSet->edgeTerrain(entered->second.tile, entered->second.tileEdge(d), terrain);
}

// out is not cleared, so a caller can gather the edges of several hexes in one list.
bool HexMap::hexTerrains(const HexCoord& hex, std::vector<TerrainType>& out) const
{
    const auto found = hexes.find(hex);
    if (found == hexes.end())
        return false;
    HexTile tile;
    const bool known = tileSet && tileSet->findTile(found->second.tile, tile);
    for (int edge = 0; edge < HexCoord::directionCount; ++edge)
        out.push_back(known ? tile.terrain[static_cast<size_t>(edge)] : TerrainType::Impassable);
    return true;
}

bool HexMap::hasComputerSeat() const
{
    return std::any_of(slots.begin(), slots.end(), [](const PlayerSlot& slot) { return slot.cpu; });
}

// Computer slots are skipped; one other slot without a team fails the map. Team counts {0: 2, 1:
// 2} give teamCount 2 and playersPerTeam 2, while {0: 2, 1: 1} fails. teamCount stays 0 on
// failure, but playersPerTeam may already hold the size of team 0.
bool HexMap::validateTeams(int32_t& teamCount, int32_t& playersPerTeam) const
{
    teamCount = 0;
    playersPerTeam = 0;
    std::map<int32_t, int32_t> counts;
    for (const PlayerSlot& slot : slots) {
        if (!slot.cpu && !slot.hasTeam) {
            Trace::print("map has at least one non-team slot");
            return false;
        }
        if (!slot.cpu)
            ++counts[slot.team];
    }
    if (counts.empty()) {
        Trace::print("map has < 1 teams");
        return false;
    }
    // Team 0 sets the size the others are compared with, so a map without a team 0 is refused
    // here.
    const auto first = counts.find(0);
    playersPerTeam = first == counts.end() ? 0 : first->second;
    if (playersPerTeam < 1) {
        Trace::print("players per team < 1");
        return false;
    }
    for (const auto& [team, count] : counts) {
        if (count != playersPerTeam) {
            Trace::print("map teams are not the same size");
            return false;
        }
    }
    teamCount = static_cast<int32_t>(counts.size());
    return true;
}

} // namespace vx
