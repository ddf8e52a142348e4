/*
 * Manages a material made of an effect name and two lists of named parameters. attach loads the
 * effect and applies both lists; from then on advance moves the morph parameters forward and
 * applies them again, while setParam and reapplyDropped send single values. Parameters added
 * before there is an effect wait in the lists until attach. The TextureTracker is kept in step
 * with effectParams: textures are tracked on copying, restoring and setParam, and untracked on
 * replacement and destruction.
 */
#include "graphics/materials/Material.h"

#include "brask/Trace.h"
#include "brask/io/ObjectArray.h"
#include "brask/io/ObjectBinder.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/ScopedReader.h"
#include "brask/io/WriterScope.h"
#include "graphics/TextureTracker.h"
#include "graphics/materials/EffectFile.h"

#include <algorithm>

namespace vx {

VX_REGISTER_PERSISTABLE(Material)

namespace {

template <class P>
void writeList(ScopedWriter& writer, const char* key, const std::vector<std::shared_ptr<P>>& list)
{
    writer.writeKey(key);
    writer.beginArray();
    // Null entries are left out, so a list read back can be shorter than the one written.
    for (const auto& param : list) {
        if (!param)
            continue;
        writer.writeKey("parameter");
        param->write(writer);
    }
    writer.endArray();
}

} // namespace

Material::Material(const Material& other)
    : TextureResource(other), Persistable(other), Volatile(other), effectName(other.effectName)
{
    // Parameters are cloned, not shared, because each caches a handle that belongs to one
    // material's effect. Null entries are dropped on the way.
    for (const auto& param : other.effectParams)
        if (param)
            effectParams.push_back(param->cloneParam());
    for (const auto& param : other.morphParams)
        if (param)
            morphParams.push_back(std::dynamic_pointer_cast<MorphParam>(param->cloneParam()));
    // Must follow the filling of effectParams, as it registers this object under the names found
    // there.
    trackTextures();
}

Material::~Material()
{
    std::string name;
    // The tracker was given a plain pointer to this material, so its records must go before the
    // object does.
    for (const auto& param : effectParams)
        if (param && param->textureName(name))
            TextureTracker::instance()->untrack(name, this);
}

void Material::trackTextures()
{
    std::string name;
    for (const auto& param : effectParams)
        if (param && param->textureName(name))
            TextureTracker::instance()->track(name, this);
}

void Material::setParam(const std::shared_ptr<EffectParam>& param)
{
    if (!param)
        return;
    std::string name;
    // Entries of the same name go together with their tracker records, so the new value replaces
    // the old one; null entries stay.
    std::erase_if(effectParams, [&](const std::shared_ptr<EffectParam>& old) {
        if (!old || old->name != param->name)
            return false;
        if (old->textureName(name))
            TextureTracker::instance()->untrack(name, this);
        return true;
    });
    // A clone is stored, so the caller's object is neither changed nor tied to this effect.
    auto clone = param->cloneParam();
    effectParams.push_back(clone);
    // While the parameters are dirty or there is no effect, the value only waits in the list for
    // attach.
    if (!paramsDirty && d3dEffect_)
        clone->apply(*d3dEffect_);
    if (clone->textureName(name))
        TextureTracker::instance()->track(name, this);
}

void Material::addMorphParam(const std::shared_ptr<MorphParam>& param)
{
    if (!param)
        return;
    std::erase_if(morphParams, [&](const std::shared_ptr<MorphParam>& old) { return !old || old->name == param->name; });
    // Unlike setParam, this keeps the caller's own object: attach and advance act on it directly,
    // and nothing is applied before one of them runs.
    morphParams.push_back(param);
}

bool Material::attach()
{
    platform::EffectHandle technique;
    if (!loadEffectFile(effectName, d3dEffect_, technique)) {
        // loadEffectFile has already dropped the previous effect, so no parameter counts as set
        // any more.
        paramsDirty = true;
        return false;
    }
    auto applyAll = [this](const auto& list) {
        for (const auto& param : list) {
            if (!param)
                continue;
            // A cached handle belongs to the previous effect and means nothing in the new one.
            param->forgetHandle();
            // A parameter the effect lacks is only traced; the others are still applied and attach
            // still succeeds.
            if (!param->apply(*d3dEffect_))
                Trace::print("unable to set param %s", param->name.c_str());
        }
    };
    applyAll(effectParams);
    applyAll(morphParams);
    paramsDirty = false;
    return true;
}

void Material::advance(float dt)
{
    for (const auto& param : morphParams) {
        if (!param)
            continue;
        // Runs even without an effect, so that a later attach applies the parameter in its current
        // state.
        param->advance(dt);
        if (d3dEffect_)
            param->apply(*d3dEffect_);
    }
}

void Material::reapplyDropped()
{
    // Uses d3dEffect_ without a check, so callers test it first. Only parameters that ask for it
    // are applied; the others keep the values already set on the effect.
    for (const auto& param : effectParams)
        if (param && param->needsReapply() && !param->apply(*d3dEffect_))
            Trace::print("unable to set param %s", param->name.c_str());
}

void Material::refreshTextures()
{
    if (d3dEffect_)
        reapplyDropped();
}

void Material::onDeviceLost()
{
    if (d3dEffect_)
        d3dEffect_->onLostDevice();
}

void Material::onDeviceReset()
{
    if (!d3dEffect_)
        return;
    d3dEffect_->onResetDevice();
    // Comes after onResetDevice, since the effect must be usable again before textures are set on
    // it.
    reapplyDropped();
}

void Material::onDeviceReleased()
{
    // The parameters still cache handles of the dropped effect; attach makes them forget these
    // before it applies anything.
    d3dEffect_.reset();
    paramsDirty = true;
}

bool Material::write(ScopedWriter& writer, bool, bool omitLabel)
{
    WriterScope scope(writer, *this, omitLabel);
    writer.writeKey("effectName");
    writer.writeString(effectName, true);
    writeList(writer, "effectParams", effectParams);
    writeList(writer, "morphParams", morphParams);
    return true;
}

bool Material::restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey)
{
    unknownKey = false;
    if (key == "effectName")
        return reader.expectString(effectName);
    if (key == "effectParams")
        return readObjectArray(reader, "parameter", effectParams);
    if (key == "morphParams")
        return readObjectArray(reader, "parameter", morphParams);
    unknownKey = true;
    return true;
}

bool Material::onRestored()
{
    // Restored parameters go straight into the list without passing through setParam, so their
    // textures are registered here, once the list has been read.
    trackTextures();
    return true;
}

} // namespace vx
