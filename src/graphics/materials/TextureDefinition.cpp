/*
 * Writes and restores the one key shared by the single-texture definitions.
 */
#include "graphics/materials/TextureDefinition.h"

#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"

namespace vx {

bool TextureDefinition::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("texture");
    writer.writeString(texture, true);
    return true;
}

bool TextureDefinition::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    // An unknown key is flagged but still returns true; false means that the texture string could
    // not be read.
    unknownKey = key != "texture";
    return unknownKey || reader.expectString(texture);
}

} // namespace vx
