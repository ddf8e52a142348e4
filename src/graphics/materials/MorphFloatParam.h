#pragma once

#include "graphics/materials/MorphParam.h"

namespace vx {

// A float that grows by inc per second from min and wraps back by (max - min) once it passes max
// (once per advance; a negative inc never wraps). Keys "name", "min", "max", "inc" (0 when
// absent); any other key fails the restore. A restored one starts at min.
class MorphFloatParam : public MorphParam {
    VX_PERSISTABLE_HANDWRITTEN(MorphFloatParam)

    MorphFloatParam() = default;
    MorphFloatParam(std::string name, float min, float max, float inc)
        : MorphParam(std::move(name)), min(min), max(max), inc(inc), value(min)
    {
    }

    // A refused value makes the next apply look the handle up again.
    bool apply(platform::DeviceEffect& effect) override;
    void advance(float dt) override;
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;
    bool onRestored() override;

    float min = 0.0f;
    float max = 0.0f;
    float inc = 0.0f;
    float value = 0.0f; // not stored
};

} // namespace vx
