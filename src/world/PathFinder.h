#pragma once

#include "world/HexCoord.h"
#include "world/StepTerrainSource.h"
#include "world/TerrainType.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace vx {

class Unit;

// The cheapest route of one unit between two hexes, by A* over the step costs of the terrain the
// unit crosses. Ties are broken by a fixed rule (the earliest open entry with the smallest f, the
// last entry moving into a removed one's place), so every machine finds the same route.
//
// Blocking is judged against a copy of the unit list taken at construction (or by setUnits): a
// blocking building blocks, and with blockFriendly the mover's own idle units (no path, not
// buildings) block too. A blocked hex can end a path but no route passes through it.
//
// One finder serves any number of searches, for one mover or several: the map's hexes are listed
// and indexed by the first search only, so they must not change while the finder lives; every
// search starts from fresh nodes (only those the search before changed are reset) and judges
// blocking again, against the units given last.
class PathFinder {
public:
    PathFinder(const std::list<std::shared_ptr<Unit>>& units, const StepTerrainSource& map);

    // The hexes to enter, from the first step to the goal (the start left out). True with an
    // empty path when start equals goal; false with an empty path when no route exists or the
    // start is not on the map.
    bool findPath(const HexCoord& start, std::vector<HexCoord>& path, const HexCoord& goal);
    // A copy of these units, in place of those given before, is judged for blocking from the next
    // search on.
    void setUnits(const std::list<std::shared_ptr<Unit>>& units);
    // The map the finder searches.
    const StepTerrainSource& map() const { return map_; }
    // Takes the unit's step costs and climb for the next searches; with avoidIdleUnits its owner's
    // other idle units block as well, without it they do not.
    void setMover(const Unit& unit, bool avoidIdleUnits);

    // Step cost per terrain kind; a kind missing here, or with a negative cost, is never crossed.
    std::map<TerrainType, int32_t> costs;
    // Largest absolute height difference of one step.
    int32_t climb = 0;
    uint32_t ownerId = 0;
    int32_t moverId = 0;
    bool blockFriendly = false;

private:
    enum class NodeState : uint8_t { Fresh, Open, Closed };
    struct PathNode {
        HexCoord hex;
        int64_t g = 0;
        int64_t h = 0;
        int64_t f = 0;
        int32_t parent = -1;
        NodeState state = NodeState::Fresh;
        bool blocked = false;
    };

    // Lists and indexes the map's hexes on the first call; fresh nodes for every search.
    bool buildNodes();
    // Index of the node of a hex, -1 when the hex is not on the map.
    int32_t findNode(const HexCoord& hex) const;
    void markBlocked();
    bool isBlockedBy(const Unit& unit) const;
    void scoreNode(int64_t cost, const HexCoord& goal, int32_t node);
    bool search(const HexCoord& goal, std::vector<HexCoord>& path);
    bool stepCost(TerrainType terrain, int64_t& cost) const;

    std::list<std::shared_ptr<Unit>> units_;
    const StepTerrainSource& map_;
    // Map hexes in key order; nodes_ holds one node for each, at the same index.
    std::vector<HexCoord> hexes_;
    // Node index by hex: a grid over the map's bounding box when the map fills most of it, else a
    // sorted list of (x, y) pairs searched by halves.
    int32_t minX_ = 0;
    int32_t minY_ = 0;
    int64_t gridWidth_ = 0;
    int64_t gridHeight_ = 0;
    std::vector<int32_t> grid_;
    std::vector<std::pair<int32_t, int32_t>> keys_;
    std::vector<PathNode> nodes_;
    bool indexed_ = false;
    // Nodes reached but not yet expanded, unordered; the order decides ties.
    std::vector<int32_t> open_;
    // Nodes the last search changed (reached or blocked), made fresh again before the next one.
    std::vector<int32_t> touched_;
};

} // namespace vx
