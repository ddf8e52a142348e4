/*
 * Stores a shaded texture's name as text and orders definitions for the material caches.
 */
#include "graphics/materials/ShadedDefinition.h"

#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"

#include <tuple>

namespace vx {

bool ShadedDefinition::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("texture");
    writer.writeString(texture, true);
    return true;
}

bool ShadedDefinition::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = key != "texture";
    // An unknown key answers true without touching the reader.
    return unknownKey || reader.expectString(texture);
}

bool ShadedDefinition::operator<(const ShadedDefinition& other) const
{
    // The flags belong in the key, or a dimmed variant would share the plain material. False sorts
    // before true.
    return std::tie(dimmed, tinted, texture) < std::tie(other.dimmed, other.tinted, other.texture);
}

} // namespace vx
