/*
 * Carries one named colour between text and effect: restoreKey fills the name and the colour,
 * apply finds the handle through lookUp and sets the four components as a vector, and write puts
 * out the same two keys that restoreKey takes.
 */
#include "graphics/materials/ColorParam.h"

#include "brask/Trace.h"
#include "brask/io/ObjectBinder.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"

namespace vx {

VX_REGISTER_PERSISTABLE(ColorParam)

bool ColorParam::apply(platform::DeviceEffect& effect)
{
    if (!lookUp(effect))
        return false;
    effect.setVector(handle, {color.x, color.y, color.z, color.w});
    return true;
}

void ColorParam::print() const
{
    Trace::print("%s: (%f,%f,%f,%f)", name.c_str(), color.x, color.y, color.z, color.w);
}

bool ColorParam::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("name");
    writer.writeString(name, true);
    writer.writeKey("color");
    writer.writeVec4(color, true);
    return true;
}

bool ColorParam::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    if (key == "name")
        return reader.expectString(name);
    if (key == "color") {
        // Read into a local first, so that a failed read or an early end leaves the old colour in
        // place.
        Vector4 read;
        if (!reader.readVec4(read, end, true) || end)
            return false;
        color = read;
        return true;
    }
    unknownKey = true;
    return true;
}

} // namespace vx
