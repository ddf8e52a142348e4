#pragma once

#include "brask/math/Matrix43.h"
#include "graphics/RenderContext.h"
#include "graphics/TextureResource.h"
#include "graphics/Volatile.h"
#include "platform/graphics/DeviceEffect.h"

#include <array>
#include <memory>
#include <string>

namespace vx {

// One compiled effect file (effects/<effectName>.fx) with the first technique the device runs
// and the handles of the nine standard per-draw parameters. The base of every material kind:
// a kind names its file and sets its own parameters (textures, colours) in setParameters.
//
// Drawers follow EffectDrawer's order: load when unloaded, setParameters when paramsDirty, then
// the passes with setObjectParams and the draw call per item.
class Effect : public TextureResource, public Volatile {
public:
    // The standard parameters in the order their handles are looked up.
    enum Standard { WorldMat, ViewProjMat, WorldViewProjMat, InvTransposeWorld, TexMat, Eye, Light, Alpha, Time, StandardCount };
    static const std::array<const char*, StandardCount> standardNames;

    Effect() = default;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;
    ~Effect() override = default;

    // Sets the kind's parameters again (once there is an effect to set them on).
    void refreshTextures() override
    {
        if (d3dEffect_)
            setParameters();
    }

    virtual bool beginPass(int pass);
    virtual void endPass();
    // Whether another cached material stands for this one with that player colour, dimmed state
    // or tint; then out is that material.
    virtual bool playerVariant(int playerColor, Effect*& out);
    virtual bool dimVariant(bool dimmed, Effect*& out);
    virtual bool tintVariant(bool tinted, Effect*& out);
    virtual bool isTransparent() const { return false; }
    // The effect file's name without folder and extension.
    virtual std::string effectName() const = 0;
    virtual bool isGlowing() const { return false; }
    // Whether the picture changes with the Time parameter (when the effect has one); an effect
    // that does not take it keeps the same picture from frame to frame.
    virtual bool drawsWithTime() const { return true; }
    // The names of the textures the kind draws, one per index from 0; false past the last.
    virtual bool textureName(int index, std::string& name) const;
    // Sets the kind's own parameters on the loaded effect; true when every one was set.
    virtual bool setParameters() = 0;

    // (Re)creates the effect from its file. False, silently, when the file is missing or cannot
    // be read whole; a file that does not compile ends the process (fatalError). Without a valid
    // technique it reports an error and stays loaded.
    bool load();
    // Sets the nine standard parameters of one draw and commits them.
    void setObjectParams(const Matrix43& textureMatrix, const RenderContext& frame, const Matrix43& world, float alpha);

    void onDeviceLost() override;
    void onDeviceReset() override;
    // Drops the effect: the next draw loads it on the device of that time and sets the kind's
    // parameters again.
    void onDeviceReleased() override;

    bool isLoaded() const { return d3dEffect_ != nullptr; }
    platform::DeviceEffect* d3dEffect() const { return d3dEffect_.get(); }
    platform::EffectHandle technique() const { return technique_; }
    platform::EffectHandle standardHandle(Standard which) const { return handles_[which]; }

    // The kind's own parameters must be set (again) before the next draw.
    bool paramsDirty = true;
    // A drawer has traced that this effect could not be loaded (once per material).
    bool loadFailureTraced = false;

private:
    std::array<platform::EffectHandle, StandardCount> handles_{};
    std::shared_ptr<platform::DeviceEffect> d3dEffect_;
    platform::EffectHandle technique_;
};

// The world and texture matrices as the effects take them: 4x4 with the last column (0, 0, 0, 1).
platform::Float4x4 toFloat4x4(const Matrix44& m);

} // namespace vx
