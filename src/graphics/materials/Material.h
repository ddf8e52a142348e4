#pragma once

#include "brask/io/Persistable.h"
#include "graphics/TextureResource.h"
#include "graphics/Volatile.h"
#include "graphics/materials/EffectParam.h"
#include "graphics/materials/MorphParam.h"
#include "platform/graphics/DeviceEffect.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// How to draw with one effect file: its name, the parameters set on it and the parameters that
// change over time. Unlike the cached material kinds it holds its own effect, attached by attach.
// Registered with the texture tracker under every texture its parameters name.
//
// Text form: "effectName" (string), "effectParams" and "morphParams" (arrays of "parameter" =
// an EffectParam object).
class Material : public TextureResource, public Persistable, public Volatile {
    VX_PERSISTABLE_HANDWRITTEN(Material)

    Material() = default;
    // Clones every parameter; the copy has no effect and is dirty.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;
    ~Material() override;

    // Keeps a clone of param in place of any parameter of the same name, applied at once when
    // the effect is attached; the texture registration moves with it.
    void setParam(const std::shared_ptr<EffectParam>& param);
    // Shares param in place of any morphing parameter of the same name.
    void addMorphParam(const std::shared_ptr<MorphParam>& param);

    // Loads effects/<effectName>.fx as an Effect does, applies every parameter ("unable to set
    // param %s" for one the effect lacks) and clears paramsDirty. False when the file is missing.
    bool attach();
    // Moves the morphing parameters on by dt seconds and applies them to the attached effect.
    void advance(float dt);

    // Applies again the parameters that dropped their textures.
    void refreshTextures() override;
    void onDeviceLost() override;
    // Re-applies the parameters that dropped their textures.
    void onDeviceReset() override;
    // Drops the effect; attach makes it again on the next device.
    void onDeviceReleased() override;

    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    // Registers the material under its parameters' textures.
    bool onRestored() override;

    platform::DeviceEffect* d3dEffect() const { return d3dEffect_.get(); }

    // The parameters have not been applied to an attached effect yet.
    bool paramsDirty = true;
    std::string effectName;
    std::vector<std::shared_ptr<EffectParam>> effectParams;
    std::vector<std::shared_ptr<MorphParam>> morphParams;

private:
    void reapplyDropped();
    void trackTextures();

    std::shared_ptr<platform::DeviceEffect> d3dEffect_;
};

} // namespace vx
