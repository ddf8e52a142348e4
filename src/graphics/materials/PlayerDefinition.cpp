/*
 * Stores a texture name and a player colour as text and orders definitions for the material
 * caches. The colour is an index in memory but a name in the text, and the two colour helpers
 * convert between them.
 */
#include "graphics/materials/PlayerDefinition.h"

#include "brask/PlayerColor.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"

#include <tuple>

namespace vx {

void PlayerDefinition::writeColor(ScopedWriter& writer, int32_t color)
{
    writer.writeKey("color");
    writer.writeString(playerColorName(static_cast<PlayerColor>(color)), true);
}

bool PlayerDefinition::readColor(ScopedReader& reader, int32_t& color)
{
    std::string name;
    // Parsed into a local first, so a failed read or an unknown name leaves the caller's colour as
    // it was.
    PlayerColor parsed = PlayerColor::Neutral;
    if (!reader.expectString(name) || !parsePlayerColor(name, parsed))
        return false;
    color = static_cast<int32_t>(parsed);
    return true;
}

bool PlayerDefinition::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("texture");
    writer.writeString(texture, true);
    writeColor(writer, color);
    return true;
}

bool PlayerDefinition::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    if (key == "texture")
        return reader.expectString(texture);
    if (key == "color")
        return readColor(reader, color);
    // An unknown key is reported through the flag while the result stays true, unlike a bad value,
    // which answers false.
    unknownKey = true;
    return true;
}

bool PlayerDefinition::operator<(const PlayerDefinition& other) const
{
    // The colour decides only between equal textures: ("a", 5) sorts before ("b", 1).
    return std::tie(texture, color) < std::tie(other.texture, other.color);
}

} // namespace vx
