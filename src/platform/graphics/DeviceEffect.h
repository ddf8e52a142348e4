#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace vx::platform {

class DeviceTexture;

// Names a parameter or a technique of one effect; the null handle names nothing.
struct EffectHandle {
    int32_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const EffectHandle&) const = default;
};

// A compiled effect: parameters, techniques and their passes with render states and programs.
// Drawing with it: begin (pass count), then per pass beginPass ... draws ... endPass, then end.
// Values set inside a pass reach the draws after commitChanges.
class DeviceEffect {
public:
    virtual ~DeviceEffect() = default;

    // The first technique after `previous` (null: from the start) that the device can run.
    virtual GraphicsResult findNextValidTechnique(EffectHandle previous, EffectHandle& technique) = 0;
    virtual GraphicsResult setTechnique(EffectHandle technique) = 0;
    virtual EffectHandle techniqueByName(const std::string& name) const = 0;
    // The null handle when the effect declares no parameter of that name.
    virtual EffectHandle parameterByName(const std::string& name) const = 0;

    virtual GraphicsResult setMatrix(EffectHandle parameter, const Float4x4& value) = 0;
    virtual GraphicsResult setVector(EffectHandle parameter, const Float4& value) = 0;
    virtual GraphicsResult setFloat(EffectHandle parameter, float value) = 0;
    virtual GraphicsResult setFloatArray(EffectHandle parameter, const float* values, size_t count) = 0;
    virtual GraphicsResult setTexture(EffectHandle parameter, std::shared_ptr<DeviceTexture> texture) = 0;
    virtual GraphicsResult commitChanges() = 0;

    virtual GraphicsResult begin(uint32_t& passCount) = 0;
    virtual GraphicsResult beginPass(uint32_t pass) = 0;
    virtual GraphicsResult endPass() = 0;
    virtual GraphicsResult end() = 0;

    // Around a device reset: drop and rebuild what the device holds for the effect.
    virtual void onLostDevice() = 0;
    virtual void onResetDevice() = 0;
};

} // namespace vx::platform
