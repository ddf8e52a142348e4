/*
 * Carries one named float between text and effect: restoreKey reads the two keys that write puts
 * out, and apply sets the value through the handle that lookUp caches.
 */
#include "graphics/materials/FloatParam.h"

#include "brask/io/ObjectBinder.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"

namespace vx {

VX_REGISTER_PERSISTABLE(FloatParam)

bool FloatParam::apply(platform::DeviceEffect& effect)
{
    if (!lookUp(effect))
        return false;
    effect.setFloat(handle, value);
    return true;
}

bool FloatParam::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("name");
    writer.writeString(name, true);
    writer.writeKey("value");
    writer.writeFloat(value, true);
    return true;
}

bool FloatParam::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    if (key == "name")
        return reader.expectString(name);
    // Meeting the end in place of a number fails too, even when readFloat itself answers true.
    if (key == "value")
        return reader.readFloat(value, end, true) && !end;
    // unknownKey stays false, so the key counts as an error and not as one to skip.
    return false;
}

} // namespace vx
