/*
 * Persists a window texture with its scroll speed and finds the material for that pair through the
 * EffectSingleton, which needs the ordering defined here.
 */
#include "graphics/materials/UiTextureDef.h"

#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"
#include "graphics/materials/EffectSingleton.h"
#include "graphics/materials/UiTextureMat.h"

#include <tuple>

namespace vx {

VX_REGISTER_PERSISTABLE(UiTextureDef)

Effect* UiTextureDef::getMaterial() { return EffectSingleton<UiTextureMat, UiTextureDef>::instance()->getMaterial(*this); }

bool UiTextureDef::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("texture");
    writer.writeString(texture, true);
    writer.writeKey("scrollSpeed");
    writer.writeVec2(scrollSpeed, true);
    return true;
}

bool UiTextureDef::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    if (key == "texture")
        return reader.expectString(texture);
    if (key == "scrollSpeed") {
        bool end = false;
        Vector2 read;
        // Read into a local first, so a failed read or an early end leaves scrollSpeed unchanged.
        if (!reader.readVec2(read, end, true) || end)
            return false;
        scrollSpeed = read;
        return true;
    }
    unknownKey = true;
    return true;
}

bool UiTextureDef::operator<(const UiTextureDef& other) const
{
    // The first difference decides: with equal names, speed (0, 2) sorts before (1, 0) because x
    // is compared before y.
    return std::tie(texture, scrollSpeed.x, scrollSpeed.y) < std::tie(other.texture, other.scrollSpeed.x, other.scrollSpeed.y);
}

} // namespace vx
