/*
 * Reads, writes and orders the texture, mask and player colour that select one Player2InkMat from
 * the kind's cache. Restoring handles the mask here and leaves the other keys to the base class.
 */
#include "graphics/materials/Player2InkDef.h"

#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/Player2InkMat.h"

#include <tuple>

namespace vx {

VX_REGISTER_PERSISTABLE(Player2InkDef)

Effect* Player2InkDef::getMaterial() { return EffectSingleton<Player2InkMat, Player2InkDef>::instance()->getMaterial(*this); }

bool Player2InkDef::write(ScopedWriter& writer, bool, bool omitLabel)
{
    // The shared keys are written here because the base write would open a scope of its own.
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("texture");
    writer.writeString(texture, true);
    writer.writeKey("mask");
    writer.writeString(mask, true);
    writeColor(writer, color);
    return true;
}

bool Player2InkDef::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    if (key == "mask") {
        // The base class, which otherwise sets this flag, is not reached for the mask.
        unknownKey = false;
        return reader.expectString(mask);
    }
    return PlayerDefinition::restoreKey(key, reader, unknownKey);
}

bool Player2InkDef::operator<(const Player2InkDef& other) const
{
    // Compared in order: with equal textures, mask "a" sorts before "b" whatever the colours.
    return std::tie(texture, mask, color) < std::tie(other.texture, other.mask, other.color);
}

} // namespace vx
