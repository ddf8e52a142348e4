#include "world/HexCoord.h"

#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"

namespace vx {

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
