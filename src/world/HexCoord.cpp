#include "world/HexCoord.h"

#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"

namespace vx {

VX_REGISTER_PERSISTABLE(HexCoord)

bool HexCoord::preWrite()
{
    savedPosition = {x, y};
    return true;
}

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
    // A defined hex writes its keys only where they differ from its definition: the binder's way.
    return !isDefined() && writer.writeVec2iObject(getClassName(), "hex", Vector2i(x, y));
}

HexCoord HexCoord::neighbour(int direction) const
{
    const Offset& o = offsets[static_cast<size_t>((direction % directionCount + directionCount) % directionCount)];
    // Wrapping arithmetic: a neighbour of a hex at the edge of the int range is never a map hex.
    return HexCoord(static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(o.dx)),
                    static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(o.dy)));
}

} // namespace vx
