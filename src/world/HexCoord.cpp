#include "world/HexCoord.h"

#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"

#include <algorithm>
#include <span>

namespace vx {

VX_DEFINE_PERSISTABLE(HexCoord)
VX_REGISTER_PERSISTABLE(HexCoord)

bool HexCoord::preRestore()
{
    savedPosition = {x, y};
    return true;
}

bool HexCoord::onRestored()
{
    x = savedPosition.x;
    y = savedPosition.y;
    return true;
}

bool HexCoord::restoreWhole(ScopedReader& reader)
{
    return reader.takeVec2iObject(getClassName(), "hex", savedPosition);
}

bool HexCoord::restoreRun(ScopedReader& reader, std::vector<HexCoord>& hexes)
{
    const std::span<const Vector2i> run = reader.takeVec2iObjects(staticClassName, "hex");
    // Grown as push_back grows it, so that a path read in many runs stays linear.
    const size_t needed = hexes.size() + run.size();
    if (needed > hexes.capacity())
        hexes.reserve(std::max(needed, 2 * hexes.capacity()));
    for (const Vector2i& position : run) {
        HexCoord& hex = hexes.emplace_back();
        hex.preRestore();
        hex.savedPosition = position;
        hex.onRestored();
        hex.markRestored();
    }
    // The bound restore of a hex checks the reader before it reads the label it finds "}" for.
    return reader.isGood() && reader.takeScopeEnd();
}

bool HexCoord::writeWhole(ScopedWriter& writer)
{
    Vector2i vector;
    return wholeVec2i(vector) && writer.writeVec2iObject(staticClassName, wholeVec2iKey, vector);
}

HexCoord HexCoord::neighbour(int direction) const
{
    const Offset& o = offsets[static_cast<size_t>((direction % directionCount + directionCount) % directionCount)];
    // Wrapping arithmetic: a neighbour of a hex at the edge of the int range is never a map hex.
    return HexCoord(static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(o.dx)),
                    static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(o.dy)));
}

} // namespace vx
