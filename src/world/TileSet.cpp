/*
 * Looks tiles up by node name and handles the set's own text form. The lookups go through find, so
 * where a name occurs twice the first tile answers. write and restoreKey have to agree on the
 * keys, and restoreKey deals with one key a call.
 */
#include "world/TileSet.h"

#include "brask/Trace.h"
#include "brask/io/WriterScope.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TileSet)

const HexTile* TileSet::find(const std::string& name) const
{
    for (const HexTile& tile : tiles) {
        if (tile.node == name)
            return &tile;
    }
    return nullptr;
}

bool TileSet::findTile(const std::string& name, HexTile& tile) const
{
    const HexTile* found = find(name);
    if (!found)
        return false;
    tile = *found;
    return true;
}

bool TileSet::edgeTerrain(const std::string& name, int edge, TerrainType& type) const
{
    const HexTile* found = find(name);
    if (!found || edge < 0 || edge >= static_cast<int>(found->terrain.size()))
        return false;
    type = found->terrain[static_cast<size_t>(edge)];
    return true;
}

bool TileSet::write(ScopedWriter& writer, bool, bool omitLabel)
{
    // With omitLabel a defined set writes nothing and still answers true.
    if (isDefined()) {
        if (!omitLabel)
            writer.writeDefinedLabel(getDefinedName(), true);
        return true;
    }
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("visual");
    writer.writeString(visual, true);
    writer.writeKey("tiles");
    writer.beginArray();
    for (HexTile& tile : tiles) {
        writer.writeKey("tile");
        tile.write(writer, false, false);
    }
    writer.endArray();
    return true;
}

bool TileSet::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    if (key == "visual")
        return reader.expectString(visual);
    if (key != "tiles") {
        unknownKey = true;
        return true;
    }
    // Emptied first, so the array replaces the tiles held; after a later failure the tiles read
    // before it remain.
    tiles.clear();
    bool end = false;
    if (!reader.readArrayStart(end) || end) {
        Trace::print("error reading array start");
        return false;
    }
    for (;;) {
        // A missing "tile" key is success only at the array's end.
        if (!reader.expectKey("tile", end))
            return end;
        HexTile tile;
        if (!tile.restore(reader, false))
            return false;
        tiles.push_back(std::move(tile));
    }
}

} // namespace vx
