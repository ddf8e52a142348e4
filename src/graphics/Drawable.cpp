/*
 * Gives drawables their do-nothing defaults and reads and writes the keys they share. What write
 * puts out under a key, restoreKey takes back under the same key, so the two must change together.
 */
#include "graphics/Drawable.h"

#include "brask/io/ScopedReader.h"
#include "brask/io/ScopedWriter.h"
#include "brask/io/WriterScope.h"

namespace vx {

bool Drawable::update(float, const Boneyard*, int) { return true; }

bool Drawable::intersectRay(const Vector3&, const Vector3&, Vector3&, Vector3&) { return false; }

void Drawable::setPlayerColor(int) {}

void Drawable::setDimmed(bool) {}

void Drawable::setTinted(bool) {}

std::shared_ptr<Drawable> Drawable::createNormalsDrawable() { return nullptr; }

bool Drawable::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("name");
    writer.writeString(name_, true);
    std::string type;
    // A render type without a name makes write return false, though the remaining keys are still
    // written.
    const bool named = renderTypeToString(renderType_, type);
    writer.writeKey("renderType");
    writer.writeString(type, true);
    // Written only when true; a missing key leaves the default, false.
    if (excludeFromPicking_) {
        writer.writeKey("excludeFromPicking");
        writer.writeBool(true, true);
    }
    return named;
}

bool Drawable::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    bool end = false;
    if (key == "name")
        return reader.readString(name_, end, true) && !end;
    if (key == "renderType") {
        std::string type;
        return reader.readString(type, end, true) && !end && renderTypeFromString(type, renderType_);
    }
    if (key == "excludeFromPicking")
        return reader.readBool(excludeFromPicking_, end, true) && !end;
    // An unknown key is not an error: the result stays true and the flag tells the caller.
    unknownKey = true;
    return true;
}

} // namespace vx
