#pragma once

#include "graphics/materials/EffectParam.h"

namespace vx {

// A float parameter. Keys "name", "value" (0 when absent); any other key fails the restore.
class FloatParam : public EffectParam {
    VX_PERSISTABLE_HANDWRITTEN(FloatParam)

    FloatParam() = default;
    FloatParam(std::string name, float value) : EffectParam(std::move(name)), value(value) {}

    bool apply(platform::DeviceEffect& effect) override;
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    float value = 0.0f;
};

} // namespace vx
