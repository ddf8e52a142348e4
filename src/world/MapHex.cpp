/*
 * Writes a hex as three keyed values and takes them back one key per call, in whatever order the
 * keys come.
 */
#include "world/MapHex.h"

#include "brask/io/WriterScope.h"

namespace vx {

VX_REGISTER_PERSISTABLE(MapHex)

bool MapHex::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("tile");
    writer.writeString(tile, true);
    writer.writeKey("orientation");
    writer.writeUnsigned(static_cast<uint32_t>(orientation), true);
    writer.writeKey("height");
    // A height of -1 is handed over as 4294967295; the cast in restoreKey turns that back into -1.
    writer.writeUnsigned(static_cast<uint32_t>(height), true);
    return true;
}

bool MapHex::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    if (key == "tile")
        return reader.expectString(tile);
    int32_t* field = key == "orientation" ? &orientation : key == "height" ? &height : nullptr;
    // An unknown key is no failure: the flag reports it and the hex stays unchanged.
    if (!field) {
        unknownKey = true;
        return true;
    }
    // A word that is no number leaves the value as it was, as the "%d" conversion does.
    auto value = static_cast<uint32_t>(*field);
    bool end = false;
    if (!reader.readUnsigned(value, end, true) || end)
        return false;
    *field = static_cast<int32_t>(value);
    return true;
}

} // namespace vx
