/*
 * Keeps a named effect parameter supplied with a texture that is loaded late and may be dropped at
 * any time between applies. The tracker holds this object under its file name, so construction,
 * copying, restoring and destruction keep that registration in step with textureName_.
 */
#include "graphics/materials/TextureParam.h"

#include "brask/Trace.h"
#include "brask/io/ObjectBinder.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"
#include "graphics/TextureLibrary.h"
#include "graphics/TextureTracker.h"
#include "graphics/materials/ErrorReport.h"

namespace vx {

VX_REGISTER_PERSISTABLE(TextureParam)

TextureParam::TextureParam(std::string name, std::string textureName)
    : EffectParam(std::move(name)), textureName_(std::move(textureName))
{
    TextureTracker::instance()->track(textureName_, this);
}

TextureParam::TextureParam(const TextureParam& other)
    : EffectParam(other), TextureResource(other), textureName_(other.textureName_)
{
    // The tracker knows parameters by address, so the copy needs its own entry; its texture stays
    // empty until its first apply.
    TextureTracker::instance()->track(textureName_, this);
}

TextureParam::~TextureParam()
{
    // Must pass the same name that was tracked, so textureName_ may not change without an untrack
    // first.
    TextureTracker::instance()->untrack(textureName_, this);
}

bool TextureParam::loadTexture()
{
    return TextureLibrary::instance()->getTexture(textureName_, texture, TextureLibrary::Use::Scene);
}

bool TextureParam::apply(platform::DeviceEffect& effect)
{
    if (!lookUp(effect))
        return false;
    // A held texture skips the load. The fallback is held in the same way, so a missing file is
    // not tried again until the texture is reset.
    if (!texture && !loadTexture()) {
        Trace::print("unable to load texture %s - attempting to load notfound.bmp", textureName_.c_str());
        if (!TextureLibrary::instance()->getTexture("notfound.bmp", texture, TextureLibrary::Use::Scene))
            fatalError(__FILE__, __LINE__, "unable to load texture %s", textureName_.c_str());
    }
    effect.setTexture(handle, texture->texture());
    return true;
}

bool TextureParam::textureName(std::string& name) const
{
    name = textureName_;
    return true;
}

void TextureParam::print() const
{
    Trace::print("%s: %s)", name.c_str(), textureName_.c_str());
}

bool TextureParam::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("name");
    writer.writeString(name, true);
    writer.writeKey("textureName");
    writer.writeString(textureName_, true);
    return true;
}

bool TextureParam::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    if (key == "name")
        return reader.expectString(name);
    if (key == "textureName") {
        // The registration follows the name: the old one goes now, the new one after the restore.
        TextureTracker::instance()->untrack(textureName_, this);
        // Cleared only after the untrack, which needs the old name; dropping the texture makes the
        // next apply load the new file.
        textureName_.clear();
        texture.reset();
        return reader.expectString(textureName_);
    }
    // Fails with unknownKey still false, whereas the material definitions flag an unknown key and
    // return true.
    return false;
}

bool TextureParam::onRestored()
{
    TextureTracker::instance()->track(textureName_, this);
    return true;
}

} // namespace vx
