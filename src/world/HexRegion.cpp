/*
 * Tests membership by a linear search and handles the compact text form, in which write and
 * restoreKey must agree on the "hexes" array and its "hex" entries.
 */
#include "world/HexRegion.h"

#include "brask/Trace.h"
#include "brask/io/WriterScope.h"

#include <algorithm>

namespace vx {

VX_REGISTER_PERSISTABLE(HexRegion)

bool HexRegion::contains(const HexCoord& hex) const
{
    return std::find(hexes.begin(), hexes.end(), hex) != hexes.end();
}

bool HexRegion::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("hexes");
    writer.beginArray();
    for (const HexCoord& hex : hexes) {
        writer.writeKey("hex");
        writer.writeVec2i({hex.x, hex.y}, true);
    }
    writer.endArray();
    return true;
}

bool HexRegion::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    // A foreign key is flagged through unknownKey and is not an error, hence the true.
    if (key != "hexes") {
        unknownKey = true;
        return true;
    }
    hexes.clear();
    bool end = false;
    if (!reader.readArrayStart(end) || end) {
        Trace::print("error reading array start");
        return false;
    }
    for (;;) {
        // The loop's only way to succeed: no further "hex" key and end set. Without end it is a
        // read error, and the hexes read so far stay in the list.
        if (!reader.expectKey("hex", end))
            return end;
        Vector2i position;
        if (!reader.readVec2i(position, end, true) || end)
            return false;
        hexes.emplace_back(position.x, position.y);
    }
}

bool HexRegion::preRestore()
{
    hexes.clear();
    return true;
}

} // namespace vx
