#include "world/HexTile.h"

#include "world/OwnFormScope.h"

namespace vx {

bool HexTile::write(const std::shared_ptr<ScopedWriter>& writer, bool asDefined, bool omitLabel)
{
    OwnFormScope scope(writer, "HexTile", asDefined, omitLabel);
    writer->writeKey("node");
    writer->writeString(node, true);
    writer->writeKey("group");
    writer->writeString(group, true);
    writer->writeKey("terrain");
    writer->writeString(terrainString(terrain), true);
    writer->writeKey("blocksLos");
    writer->writeBool(blocksLos, true);
    return true;
}

bool HexTile::restoreKey(const std::string& key, const std::shared_ptr<ScopedReader>& reader, bool& unknownKey)
{
    if (key == "node")
        return reader->expectString(node);
    if (key == "group")
        return reader->expectString(group);
    if (key == "terrain") {
        std::string letters;
        return reader->expectString(letters) && parseTerrainString(letters, terrain);
    }
    if (key == "blocksLos") {
        bool end = false;
        return reader->readBool(blocksLos, end, true) && !end;
    }
    unknownKey = true;
    return true;
}

} // namespace vx
