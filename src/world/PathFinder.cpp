/*
 * Finds routes by A* over an index of the map's hexes that is built once and reused. Each search
 * resets the nodes touched before, marks blocked ones, then expands from the start until the goal
 * is taken from the open list. The mover's costs and climb must be set beforehand, as an empty
 * cost table allows no step.
 */
#include "world/PathFinder.h"

#include "world/Unit.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vx {

PathFinder::PathFinder(const std::list<std::shared_ptr<Unit>>& units, const StepTerrainSource& map)
    : units_(units), map_(map)
{
}

// Equal start and goal succeed before the map is consulted, even for a hex that is not on it.
bool PathFinder::findPath(const HexCoord& start, std::vector<HexCoord>& path, const HexCoord& goal)
{
    path.clear();
    if (start == goal)
        return true;
    if (!buildNodes())
        return false;
    const int32_t startNode = findNode(start);
    if (startNode < 0)
        return false;
    markBlocked();
    nodes_[startNode].state = NodeState::Open;
    touched_.push_back(startNode);
    open_.push_back(startNode);
    return search(goal, path);
}

void PathFinder::setUnits(const std::list<std::shared_ptr<Unit>>& units)
{
    // Only the list is copied; the units are shared, so their later moves and new paths count in
    // the next search without another call.
    units_ = units;
}

void PathFinder::setMover(const Unit& unit, bool avoidIdleUnits)
{
    costs = unit.movementCosts();
    // Clamped because a larger unsigned value could turn negative and forbid every step.
    climb = static_cast<int32_t>(std::min<uint32_t>(unit.climb, std::numeric_limits<int32_t>::max()));
    ownerId = avoidIdleUnits ? unit.playerId : 0;
    moverId = avoidIdleUnits ? unit.id : 0;
    blockFriendly = avoidIdleUnits;
}

bool PathFinder::buildNodes()
{
    open_.clear();
    if (indexed_) {
        // Only the nodes the last search reached or blocked differ from fresh ones.
        for (const int32_t i : touched_) {
            // The fresh node loses its hex as well, so it is put back from hexes_ at the same
            // index.
            nodes_[static_cast<size_t>(i)] = PathNode();
            nodes_[static_cast<size_t>(i)].hex = hexes_[static_cast<size_t>(i)];
        }
        touched_.clear();
        return !hexes_.empty();
    }
    // Set before listing, so an empty map is not listed again; later calls fail on the empty
    // hexes_.
    indexed_ = true;
    touched_.clear();
    nodes_.clear();
    map_.listHexes(hexes_);
    // The listing is in key order already; sorting guards the binary search of findNode against a
    // source that does not keep it.
    if (!std::is_sorted(hexes_.begin(), hexes_.end()))
        std::sort(hexes_.begin(), hexes_.end());
    if (hexes_.empty())
        return false;
    nodes_.resize(hexes_.size());
    keys_.clear();
    int32_t maxX = hexes_.front().x;
    int32_t maxY = hexes_.front().y;
    minX_ = maxX;
    minY_ = maxY;
    for (size_t i = 0; i < hexes_.size(); ++i) {
        const HexCoord& hex = hexes_[i];
        nodes_[i].hex = hex;
        keys_.emplace_back(hex.x, hex.y);
        minX_ = std::min(minX_, hex.x);
        minY_ = std::min(minY_, hex.y);
        maxX = std::max(maxX, hex.x);
        maxY = std::max(maxY, hex.y);
    }
    gridWidth_ = int64_t{maxX} - minX_ + 1;
    gridHeight_ = int64_t{maxY} - minY_ + 1;
    grid_.clear();
    // Coordinates come from map documents: a scattered map keeps the sorted list instead of a
    // grid as large as its bounding box.
    if (gridWidth_ * gridHeight_ <= 4 * static_cast<int64_t>(hexes_.size()) + 1024) {
        // 100 hexes allow 4 * 100 + 1024 = 1424 cells: a 30 by 40 box (1200) gets a grid, a 40 by
        // 40 box (1600) does not. Cells left at -1 are holes in the map.
        grid_.assign(static_cast<size_t>(gridWidth_ * gridHeight_), -1);
        for (size_t i = 0; i < hexes_.size(); ++i)
            grid_[static_cast<size_t>((int64_t{hexes_[i].x} - minX_) * gridHeight_ + (hexes_[i].y - minY_))] =
                static_cast<int32_t>(i);
    }
    return true;
}

int32_t PathFinder::findNode(const HexCoord& hex) const
{
    if (!grid_.empty()) {
        // Widened before subtracting so that distant coordinates cannot overflow. With minimum (2,
        // 5) and height 10, hex (4, 8) gives 2 * 10 + 3 = cell 23.
        const int64_t gx = int64_t{hex.x} - minX_;
        const int64_t gy = int64_t{hex.y} - minY_;
        if (gx < 0 || gy < 0 || gx >= gridWidth_ || gy >= gridHeight_)
            return -1;
        return grid_[static_cast<size_t>(gx * gridHeight_ + gy)];
    }
    // The halving search relies on hexes_ being ordered by x, then y, as pairs compare.
    const std::pair<int32_t, int32_t> key(hex.x, hex.y);
    const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (it == keys_.end() || *it != key)
        return -1;
    return static_cast<int32_t>(it - keys_.begin());
}

// A hex is blocked when any unit standing on it blocks, so the units are looked at once per search
// instead of once per expanded hex.
void PathFinder::markBlocked()
{
    for (const auto& unit : units_) {
        if (!unit || !isBlockedBy(*unit))
            continue;
        const int32_t node = findNode(unit->position);
        if (node >= 0) {
            nodes_[node].blocked = true;
            touched_.push_back(node);
        }
    }
}

bool PathFinder::isBlockedBy(const Unit& unit) const
{
    if (unit.unitType == UnitType::Building && unit.blocking)
        return true;
    // The mover itself is exempt: it would otherwise block its own start hex, and a blocked node
    // is never expanded.
    return blockFriendly && unit.playerId == ownerId && unit.id != moverId && unit.path.empty() &&
           unit.unitType != UnitType::Building;
}

bool PathFinder::stepCost(TerrainType terrain, int64_t& cost) const
{
    // A cost of zero is allowed; only a missing or negative one bars the step.
    const auto it = costs.find(terrain);
    if (it == costs.end() || it->second < 0)
        return false;
    cost = it->second;
    return true;
}

void PathFinder::scoreNode(int64_t cost, const HexCoord& goal, int32_t node)
{
    PathNode& n = nodes_[node];
    // The parent must be set before this call, because g builds on it. Parent g 5, step cost 2 and
    // distance 3 give g 7 and f 10.
    n.g = n.parent < 0 ? cost : cost + nodes_[n.parent].g;
    n.h = HexCoord::distance(goal, n.hex);
    n.f = n.g + n.h;
}

bool PathFinder::search(const HexCoord& goal, std::vector<HexCoord>& path)
{
    while (!open_.empty()) {
        // The first entry with the smallest f; a later one wins only when strictly smaller.
        size_t best = 0;
        for (size_t i = 1; i < open_.size(); ++i) {
            if (nodes_[open_[i]].f < nodes_[open_[best]].f)
                best = i;
        }
        const int32_t current = open_[best];
        // This reorders the list, and the order decides ties, so another way of removing entries
        // could change the routes found.
        open_[best] = open_.back();
        open_.pop_back();
        // nodes_ is not resized during a search, so this reference stays valid while open_ grows.
        PathNode& cur = nodes_[current];

        // Tested on removal, not on first reach, so a cheaper way to the goal can still replace
        // its parent. It also comes before the blocked test, which lets a path end on a blocked
        // hex.
        if (cur.hex == goal) {
            // The walk stops at the node without a parent, the start, which is thereby left out.
            for (int32_t n = current; nodes_[n].parent >= 0; n = nodes_[n].parent)
                path.push_back(nodes_[n].hex);
            std::reverse(path.begin(), path.end());
            return true;
        }
        cur.state = NodeState::Closed;
        if (cur.blocked)
            continue;

        // The direction order sets the order of new open entries and so takes part in breaking
        // ties.
        for (int d = 0; d < HexCoord::directionCount; ++d) {
            const HexCoord next = cur.hex.neighbour(d);
            const int32_t node = findNode(next);
            // A closed node is skipped whatever the step; asking the map first would only cost time.
            if (node < 0 || nodes_[node].state == NodeState::Closed)
                continue;
            TerrainType terrain = TerrainType::Impassable;
            int32_t heightDiff = 0;
            if (!map_.stepTerrain(cur.hex, next, terrain, heightDiff))
                continue;
            // Widened first, since the absolute value of the smallest int32_t does not fit in an
            // int32_t.
            if (std::abs(static_cast<int64_t>(heightDiff)) > climb)
                continue;
            int64_t cost = 0;
            if (!stepCost(terrain, cost))
                continue;
            PathNode& n = nodes_[node];
            if (n.state == NodeState::Fresh) {
                n.parent = current;
                scoreNode(cost, goal, node);
                n.state = NodeState::Open;
                touched_.push_back(node);
                open_.push_back(node);
            } else if (nodes_[current].g + cost < n.g) {
                // Reached only when strictly cheaper: a node with g 9 is taken over by a way
                // costing 5 + 3 = 8, but not by one costing 9. It keeps its place in open_.
                n.parent = current;
                scoreNode(cost, goal, node);
            }
        }
    }
    // Every reachable node was expanded or blocked without meeting the goal; path is still empty
    // from findPath.
    return false;
}

} // namespace vx
