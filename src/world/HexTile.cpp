/*
 * Converts one tile to and from its text form by hand: write and restoreKey must agree on the same
 * four keys, and terrain passes through a string of letters both ways.
 */
#include "world/HexTile.h"

#include "brask/io/WriterScope.h"

namespace vx {

VX_REGISTER_PERSISTABLE(HexTile)

bool HexTile::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("node");
    writer.writeString(node, true);
    writer.writeKey("group");
    writer.writeString(group, true);
    writer.writeKey("terrain");
    writer.writeString(terrainString(terrain), true);
    writer.writeKey("blocksLos");
    writer.writeBool(blocksLos, true);
    return true;
}

bool HexTile::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    if (key == "node")
        return reader.expectString(node);
    if (key == "group")
        return reader.expectString(group);
    if (key == "terrain") {
        std::string letters;
        return reader.expectString(letters) && parseTerrainString(letters, terrain);
    }
    if (key == "blocksLos") {
        bool end = false;
        return reader.readBool(blocksLos, end, true) && !end;
    }
    // An unfamiliar key is no failure here: the flag reports it and the result stays true, leaving
    // the decision to the caller.
    unknownKey = true;
    return true;
}

} // namespace vx
