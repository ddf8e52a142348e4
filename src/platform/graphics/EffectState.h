#pragma once

#include "platform/graphics/DeviceEffect.h"
#include "platform/graphics/DigestIdentity.h"
#include "platform/graphics/DrawDigest.h"
#include "platform/graphics/EffectDescription.h"

#include <memory>
#include <vector>

namespace vx::platform {

// The backend-neutral part of an effect: handles, parameter values, the chosen technique and the
// begin / pass protocol. Backends apply passes and values to their device.
class EffectState : public DeviceEffect {
public:
    explicit EffectState(EffectDescription description);

    GraphicsResult findNextValidTechnique(EffectHandle previous, EffectHandle& technique) override;
    GraphicsResult setTechnique(EffectHandle technique) override;
    EffectHandle techniqueByName(const std::string& name) const override;
    EffectHandle parameterByName(const std::string& name) const override;

    GraphicsResult setMatrix(EffectHandle parameter, const Float4x4& value) override;
    GraphicsResult setVector(EffectHandle parameter, const Float4& value) override;
    GraphicsResult setFloat(EffectHandle parameter, float value) override;
    GraphicsResult setFloatArray(EffectHandle parameter, const float* values, size_t count) override;
    GraphicsResult setTexture(EffectHandle parameter, std::shared_ptr<DeviceTexture> texture) override;
    GraphicsResult commitChanges() override;

    GraphicsResult begin(uint32_t& passCount) override;
    GraphicsResult beginPass(uint32_t pass) override;
    GraphicsResult endPass() override;
    GraphicsResult end() override;

    // The device's digest: while it is taken, passes and commits reach no device, and each draw
    // adds this effect's values (addTo).
    void setDigest(std::shared_ptr<DrawDigest> digest) { digest_ = std::move(digest); }
    // The effect's identity, technique, pass, every value and every texture (by identity and
    // picture).
    void addTo(DrawDigest& digest) const;

    void onLostDevice() override { lost_ = true; }
    void onResetDevice() override { lost_ = false; }

    const EffectDescription& description() const { return description_; }
    // -1 before a technique is set.
    int currentTechnique() const { return technique_; }
    // -1 outside a pass.
    int currentPass() const { return pass_; }
    bool isLost() const { return lost_; }
    const std::vector<float>& values(int parameter) const { return values_[parameter]; }
    const std::shared_ptr<DeviceTexture>& texture(int parameter) const { return textures_[parameter]; }

protected:
    // Whether the device can run every pass of the technique.
    virtual bool techniqueValid(int technique) const;
    virtual GraphicsResult applyPass(const EffectPassDesc& pass) = 0;
    // Hands the values marked dirty to the device inside a pass.
    virtual void applyValues() = 0;
    virtual void finishPass() {}

    // A digest is being taken: passes and values reach no device, and nothing is recorded.
    bool digesting() const { return digest_ && digest_->active(); }
    bool isDirty(int parameter) const { return dirty_[parameter]; }
    void clearDirty() { dirty_.assign(dirty_.size(), false); }

private:
    int parameterIndex(EffectHandle handle, bool texture) const;
    GraphicsResult store(EffectHandle parameter, const float* values, size_t count);

    EffectDescription description_;
    std::vector<std::vector<float>> values_;
    std::vector<std::shared_ptr<DeviceTexture>> textures_;
    std::vector<bool> dirty_;
    int technique_ = -1;
    bool begun_ = false;
    int pass_ = -1;
    bool lost_ = false;
    std::shared_ptr<DrawDigest> digest_;
    // What the digest names the effect by: its passes and programs never change.
    DigestIdentity identity_;
};

} // namespace vx::platform
