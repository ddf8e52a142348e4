/*
 * Decides whether a player's card may put a unit on a hex, and gives the reason when it may not.
 * canPlace first gathers facts in one pass over the units and one over the players: occupied,
 * friendly anchors, whose starting hexes. It then runs its refusals in a fixed order, so the
 * message names the first rule that failed. Terrain, occupation, visibility and enemy starting
 * hexes can each refuse; after them the first applicable rule among previous hexes, friendly
 * neighbours and starting hexes settles the answer alone. With none of those set the hex is
 * accepted.
 */
#include "world/PlacementHex.h"

#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/ServerErrorLog.h"
#include "world/Unit.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(PlacementHex)
VX_REGISTER_PERSISTABLE(PlacementHex)

void PlacementHex::bindFields(ObjectBinder<PlacementHex>& b)
{
    b.bind("adjacentToFriendly", &PlacementHex::adjacentToFriendly)
        .bind("adjacentToSameFriendly", &PlacementHex::adjacentToSameFriendly)
        .bind("air", &PlacementHex::air)
        .bind("ground", &PlacementHex::ground)
        .bind("infantry", &PlacementHex::infantry)
        .bind("building", &PlacementHex::building)
        .bind("startingRegion", &PlacementHex::startingRegion)
        .bind("friendlyStartingRegions", &PlacementHex::friendlyStartingRegions)
        .bind("denyEnemyStartingRegion", &PlacementHex::denyEnemyStartingRegion)
        .bind("adjacentToPrevious", &PlacementHex::adjacentToPrevious)
        .bind("adjacentDistance", &PlacementHex::adjacentDistance)
        .bind("visibilityRequired", &PlacementHex::visibilityRequired);
}

std::string PlacementHex::unitKindsText() const
{
    std::string text;
    const std::pair<bool, const char*> kinds[] = {
        {air, "air"}, {ground, "ground"}, {infantry, "infantry"}, {building, "building "}};
    for (const auto& [accepted, name] : kinds) {
        if (!accepted)
            continue;
        // The separator goes in front of a kind only when one is already written, so skipped kinds
        // leave no stray comma: ground and infantry give "ground, infantry".
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text;
}

bool PlacementHex::canEnterFromNeighbour(const HexCoord& hex, const Unit& unit, const HexMap& map)
{
    for (int direction = 0; direction < 6; ++direction) {
        const HexCoord neighbour = hex.neighbour(direction);
        TerrainType terrain = TerrainType::Impassable;
        int32_t heightDiff = 0;
        // The step is asked from the neighbour into the hex, the way the unit would arrive; one
        // usable direction of the six is enough.
        if (map.stepTerrain(neighbour, hex, terrain, heightDiff) && unit.terrainSpeeds.contains(terrain))
            return true;
    }
    return false;
}

bool PlacementHex::acceptsKind(UnitType type) const
{
    return acceptsUnitType(type, air, ground, infantry, building);
}

bool PlacementHex::canPlace(const HexMap& map, const HexCoord& hex, HexState& state, uint32_t playerId,
                            const std::vector<HexCoord>& usedHexes, const Unit& unit, std::string& message) const
{
    const Player* const player = state.findPlayer(playerId);
    if (!player) {
        message = "player not found";
        logServerError(__FILE__, __LINE__, "player %d not found", static_cast<int>(playerId));
        return false;
    }
    if (!canEnterFromNeighbour(hex, unit, map)) {
        message = "unit is unable to enter this terrain";
        return false;
    }

    const auto used = [&](const HexCoord& h) { return std::find(usedHexes.begin(), usedHexes.end(), h) != usedHexes.end(); };
    bool occupied = false;
    std::vector<HexCoord> anchors;
    for (const auto& other : state.units) {
        if (other->position == hex)
            occupied = true;
        // Units on hexes this card already used are no anchors, so a card cannot extend its reach
        // through the units it has just placed.
        if (HexCoord::distance(other->position, hex) <= adjacentDistance &&
            state.isFriendlyUnit(other->id, playerId) && other->id != unit.id && !used(other->position) &&
            acceptsKind(other->unitType))
            anchors.push_back(other->position);
    }
    const bool hasAnchor = !anchors.empty();
    // One and the same anchor must reach this hex and every used hex. With adjacentDistance 1, an
    // anchor beside this hex but two steps from a used one fails, even if another anchor stands
    // beside that used hex.
    const bool sameAnchor = usedHexes.empty() || std::any_of(anchors.begin(), anchors.end(), [&](const HexCoord& a) {
        return std::all_of(usedHexes.begin(), usedHexes.end(),
                           [&](const HexCoord& h) { return HexCoord::distance(a, h) <= adjacentDistance; });
    });
    const bool nextToUsed = std::any_of(usedHexes.begin(), usedHexes.end(),
                                        [&](const HexCoord& h) { return HexCoord::distance(h, hex) == 1; });
    bool inOwnStart = false;
    bool inFriendlyStart = false;
    bool inEnemyStart = false;
    for (const Player& p : state.players) {
        PlayerSlot slot;
        if (!map.findSlot(p.location, slot) || !slot.region.contains(hex))
            continue;
        if (p.id == playerId)
            inOwnStart = true;
        // Not an else of the test above: the player's own region counts as a friendly one too.
        if (p.team == player->team)
            inFriendlyStart = true;
        else
            inEnemyStart = true;
    }

    // Returns false so that it can close an || chain; the message is written only when everything
    // before it in the chain was false.
    const auto refuse = [&](std::string text) {
        message = std::move(text);
        return false;
    };
    if (!unit.canEnterHex(hex))
        return refuse("invalid terrain");
    if (occupied)
        return refuse("hex is not empty");
    // A starting region lifts the need for sight only if the card's matching flag allows placing
    // there.
    if (visibilityRequired && !state.canPlayerSeeHex(playerId, hex) && !(startingRegion && inOwnStart) &&
        !(friendlyStartingRegions && inFriendlyStart))
        return refuse("no visibility into hex");
    if (inEnemyStart && denyEnemyStartingRegion)
        return refuse("cannot place on enemy starting hexes");
    // From the second hex on this rule decides alone, and the friendly and starting rules below
    // apply only to the first.
    if (adjacentToPrevious && !usedHexes.empty())
        return nextToUsed || refuse("hex must be next to a previous used hex");
    // With both flags either condition is enough, and adjacentToSameFriendly is not looked at.
    if (adjacentToFriendly && startingRegion)
        return hasAnchor || inOwnStart || refuse("hex must be next to friendly unit (" + unitKindsText() + ") or in starting hexes");
    if (adjacentToFriendly) {
        if (!hasAnchor)
            return refuse("hex must be next to a friendly unit (" + unitKindsText() + ")");
        return sameAnchor || !adjacentToSameFriendly ||
               refuse("must be placed next to the same friendly unit as previously placed units");
    }
    if (friendlyStartingRegions)
        return inFriendlyStart || refuse("hex must be in friendly starting hexes");
    if (startingRegion)
        return inOwnStart || refuse("hex must be in starting hexes");
    return true;
}

} // namespace vx
