#include "world/HexRegion.h"

#include "brask/Trace.h"
#include "world/OwnFormScope.h"

#include <algorithm>

namespace vx {

bool HexRegion::contains(const HexCoord& hex) const
{
    return std::find(hexes.begin(), hexes.end(), hex) != hexes.end();
}

bool HexRegion::write(const std::shared_ptr<ScopedWriter>& writer, bool asDefined, bool omitLabel)
{
    OwnFormScope scope(writer, "HexRegion", asDefined, omitLabel);
    writer->writeKey("hexes");
    writer->beginArray();
    for (const HexCoord& hex : hexes) {
        writer->writeKey("hex");
        writer->writeVec2i({hex.x, hex.y}, true);
    }
    writer->endArray();
    return true;
}

bool HexRegion::restoreKey(const std::string& key, const std::shared_ptr<ScopedReader>& reader, bool& unknownKey)
{
    if (key != "hexes") {
        unknownKey = true;
        return true;
    }
    hexes.clear();
    bool end = false;
    if (!reader->readArrayStart(end) || end) {
        Trace::print("error reading array start");
        return false;
    }
    for (;;) {
        if (!reader->expectKey("hex", end))
            return end;
        Vector2i position;
        if (!reader->readVec2i(position, end, true) || end)
            return false;
        hexes.emplace_back(position.x, position.y);
    }
}

} // namespace vx
