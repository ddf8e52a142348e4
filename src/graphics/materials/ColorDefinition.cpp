/*
 * Stores, restores and orders a definition by its single colour value.
 */
#include "graphics/materials/ColorDefinition.h"

#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"

#include <tuple>

namespace vx {

bool ColorDefinition::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("color");
    writer.writeVec4(color, true);
    return true;
}

bool ColorDefinition::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = key != "color";
    if (unknownKey)
        return true;
    bool end = false;
    Vector4 read;
    // Read into a local first, so a failed read leaves the old colour in place.
    if (!reader.readVec4(read, end, true) || end)
        return false;
    color = read;
    return true;
}

// Compares x, then y, z and w: (1, 0, 0, 1) comes before (1, 0.5, 0, 0), decided at y. Equal
// colours are not less either way, so an ordered map treats them as one key.
bool ColorDefinition::operator<(const ColorDefinition& other) const
{
    return std::tie(color.x, color.y, color.z, color.w) <
        std::tie(other.color.x, other.color.y, other.color.z, other.color.w);
}

} // namespace vx
