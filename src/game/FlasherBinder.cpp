/*
 * Writes a named flasher definition as text and restores it one key at a time, so the keys may
 * come in any order and an absent one leaves its member unchanged.
 */
#include "game/FlasherBinder.h"

#include "brask/Trace.h"
#include "brask/io/ObjectArray.h"
#include "brask/io/PersistableRegistration.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"

namespace vx {

VX_REGISTER_PERSISTABLE(FlasherBinder)

bool FlasherBinder::write(ScopedWriter& writer, bool, bool omitLabel)
{
    {
        WriterScope scope(writer, *this, omitLabel);
        writer.writeKey("name");
        writer.writeString(name, true);
        writer.writeKey("drawableNames");
        writer.beginArray();
        for (const std::string& drawableName : drawableNames) {
            writer.writeKey("name");
            writer.writeString(drawableName, true);
        }
        writer.endArray();
        writer.writeKey("onTime");
        writer.writeFloat(onTime, true);
        writer.writeKey("offTime");
        writer.writeFloat(offTime, true);
    }
    return writer.isGood();
}

bool FlasherBinder::readDrawableNames(ScopedReader& reader)
{
    // A repeated "drawableNames" key replaces the earlier list.
    drawableNames.clear();
    return readNamedArray(reader, [&](std::string drawableName) {
        drawableNames.push_back(std::move(drawableName));
        return true;
    });
}

bool FlasherBinder::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    if (key == "name")
        return reader.expectString(name);
    if (key == "drawableNames")
        return readDrawableNames(reader);
    // Meeting the end where the number should be counts as a failed read, for offTime too.
    if (key == "onTime")
        return reader.readFloat(onTime, end, true) && !end;
    if (key == "offTime")
        return reader.readFloat(offTime, end, true) && !end;
    // An unknown key is not a read failure: the flag reports it and the caller decides what to do.
    unknownKey = true;
    return true;
}

} // namespace vx
