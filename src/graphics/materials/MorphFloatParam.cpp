/*
 * Steps a float through a range over time and sends it to an effect. A restore fills the range and
 * rate key by key, then onRestored sets the starting value; from there advance moves it and apply
 * sends it.
 */
#include "graphics/materials/MorphFloatParam.h"

#include "brask/io/ObjectBinder.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"

namespace vx {

VX_REGISTER_PERSISTABLE(MorphFloatParam)

bool MorphFloatParam::apply(platform::DeviceEffect& effect)
{
    if (!lookUp(effect))
        return false;
    // A refused value still answers true; only a failed lookup gives false.
    if (effect.setFloat(handle, value) != platform::GraphicsResult::Ok)
        handle = {};
    return true;
}

void MorphFloatParam::advance(float dt)
{
    value = inc * dt + value;
    // Subtracting the span keeps the overshoot: with min 0 and max 1, 1.25 becomes 0.25. A value
    // equal to max stays.
    if (value > max)
        value = value - (max - min);
}

bool MorphFloatParam::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("name");
    writer.writeString(name, true);
    writer.writeKey("min");
    writer.writeFloat(min, true);
    writer.writeKey("max");
    writer.writeFloat(max, true);
    writer.writeKey("inc");
    writer.writeFloat(inc, true);
    return true;
}

bool MorphFloatParam::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    if (key == "name")
        return reader.expectString(name);
    float* field = key == "min" ? &min : key == "max" ? &max : key == "inc" ? &inc : nullptr;
    // An unmatched key leaves field null and fails here before the dereference, with unknownKey
    // still false.
    return field && reader.readFloat(*field, end, true) && !end;
}

bool MorphFloatParam::onRestored()
{
    value = min;
    return true;
}

} // namespace vx
