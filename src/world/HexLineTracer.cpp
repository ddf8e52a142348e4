#include "world/HexLineTracer.h"

#include "brask/math/Geometry.h"

#include <algorithm>
#include <cmath>

namespace vx {

HexLineTracer::HexLineTracer(const Hexes& hexes) : hexes_(&hexes)
{
    // Outline of a hex whose neighbours are 1.0 apart, in single precision from the float angle.
    const float angle = 0.5235988f;
    const float r = 0.5f / std::cos(angle);
    const float h = 0.5f * std::tan(angle);
    corners_ = {{{0.0f, r}, {0.5f, h}, {0.5f, -h}, {0.0f, -r}, {-0.5f, -h}, {-0.5f, h}}};
}

HexLineTracer::HexLineTracer(const HexLineTracer& other)
    : corners_(other.corners_)
    , hexes_(other.hexes_)
    , blockingHexes_(other.blockingHexes_)
    , hexesByHeight_(other.hexesByHeight_)
{
}

HexLineTracer& HexLineTracer::operator=(const HexLineTracer& other)
{
    if (this != &other) {
        corners_ = other.corners_;
        hexes_ = other.hexes_;
        blockingHexes_ = other.blockingHexes_;
        hexesByHeight_ = other.hexesByHeight_;
        obstacles_.clear();
    }
    return *this;
}

void HexLineTracer::clear()
{
    blockingHexes_.clear();
    hexesByHeight_.clear();
}

void HexLineTracer::rebuild()
{
    clear();
    for (const auto& [hex, mapHex] : *hexes_) {
        if (mapHex.blocksLos)
            blockingHexes_.push_back(hex);
        hexesByHeight_[mapHex.height].push_back(hex);
    }
}

int32_t HexLineTracer::heightOf(const HexCoord& hex) const
{
    const auto it = hexes_->find(hex);
    return it == hexes_->end() ? 0 : it->second.height;
}

bool HexLineTracer::isObstacle(const HexCoord& hex) const
{
    return std::any_of(obstacles_.begin(), obstacles_.end(), [&hex](const HexCoord* q) { return *q == hex; });
}

bool HexLineTracer::traceLine(const HexCoord& from, const HexCoord& to, const std::vector<HexCoord>& extra)
{
    // A hex and its neighbours always see each other.
    const int d = HexCoord::distance(from, to);
    if (d <= 1)
        return true;

    const Vector2 pB = transform_.hexToWorld(to);
    const Vector2 pA = transform_.hexToWorld(from);
    const Segment2 line{pB.x, pB.y, pA.x, pA.y};
    const int32_t hA = heightOf(from);
    const int32_t hB = heightOf(to);

    obstacles_.clear();
    auto append = [this](const std::vector<HexCoord>& hexes) {
        for (const HexCoord& hex : hexes)
            obstacles_.push_back(&hex);
    };
    append(blockingHexes_);
    append(extra);
    for (auto it = hexesByHeight_.upper_bound(std::max(hA, hB)); it != hexesByHeight_.end(); ++it)
        append(it->second);

    // A hex whose centre lies farther from the line than its corners reach cannot touch it: the
    // edge tests' tolerance of 0.01 on an unnormalised cross product is far below the margin.
    const float lx = pA.x - pB.x;
    const float ly = pA.y - pB.y;
    const float reach = corners_[0].y + 0.05f;
    const float reachSquared = reach * reach * (lx * lx + ly * ly);

    for (const HexCoord* obstacle : obstacles_) {
        const HexCoord& q = *obstacle;
        // The far end, and every hex no nearer to it than the near end, never blocks.
        const int dq = HexCoord::distance(q, to);
        if (dq >= d || dq == 0)
            continue;
        const Vector2 c = transform_.hexToWorld(q);
        const float cross = lx * (c.y - pB.y) - ly * (c.x - pB.x);
        if (cross * cross > reachSquared)
            continue;
        if (blocks(q, line))
            return false;
    }
    return true;
}

bool HexLineTracer::blocks(const HexCoord& obstacle, const Segment2& line) const
{
    const Vector2 c = transform_.hexToWorld(obstacle);
    bool hit = false;
    for (int i = 0; i < HexCoord::directionCount; ++i) {
        const Vector2& p = corners_[static_cast<size_t>(i)];
        const Vector2& n = corners_[static_cast<size_t>((i + 1) % HexCoord::directionCount)];
        const Segment2 edge{c.x + p.x, c.y + p.y, c.x + n.x, c.y + n.y};
        if (!segmentsIntersect2d(edge, line))
            continue;
        hit = true;
        // A line along a side passes unless the hex on the other side of it is an obstacle too.
        if (segmentOnLine2d(line, edge))
            return isObstacle(obstacle.neighbour(i));
    }
    return hit;
}

} // namespace vx
