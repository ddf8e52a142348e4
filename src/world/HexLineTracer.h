#pragma once

#include "brask/math/Segment2.h"
#include "brask/math/Vector2.h"
#include "world/HexCoord.h"
#include "world/HexTransform.h"
#include "world/MapHex.h"

#include <array>
#include <map>
#include <vector>

namespace vx {

// Answers whether the straight line between the centres of two hexes is clear. Blocking comes
// from hexes whose tile blocks line of sight, hexes higher than both ends, and extra hexes the
// caller names. Each map owns one tracer bound to its own hex dictionary.
class HexLineTracer {
public:
    using Hexes = std::map<HexCoord, MapHex>;

    explicit HexLineTracer(const Hexes& hexes);
    // A copy keeps the lists and the bound dictionary (the copy's owner binds it to its own);
    // the working list of a trace is not copied.
    HexLineTracer(const HexLineTracer& other);
    HexLineTracer& operator=(const HexLineTracer& other);

    // Binds the tracer to another dictionary (a copied map binds its tracer to its own hexes).
    void bind(const Hexes& hexes) { hexes_ = &hexes; }
    void clear();
    // Collects the blocking hexes and the hexes by height; needed after every change of the hexes.
    void rebuild();
    // True when the line from the centre of `from` to the centre of `to` is clear.
    bool traceLine(const HexCoord& from, const HexCoord& to, const std::vector<HexCoord>& extra);

    const std::vector<HexCoord>& blockingHexes() const { return blockingHexes_; }
    const std::map<int32_t, std::vector<HexCoord>>& hexesByHeight() const { return hexesByHeight_; }

private:
    int32_t heightOf(const HexCoord& hex) const;
    bool blocks(const HexCoord& obstacle, const Segment2& line) const;
    bool isObstacle(const HexCoord& hex) const;

    std::array<Vector2, 6> corners_;
    const Hexes* hexes_;
    HexTransform transform_{1.0f};
    std::vector<HexCoord> blockingHexes_;
    // Working list of one trace, kept to reuse its storage. It points into the lists above and the
    // caller's extra hexes, all of which outlive the trace.
    std::vector<const HexCoord*> obstacles_;
    std::map<int32_t, std::vector<HexCoord>> hexesByHeight_;
};

} // namespace vx
