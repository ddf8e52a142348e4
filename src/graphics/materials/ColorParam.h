#pragma once

#include "brask/math/Vector4.h"
#include "graphics/materials/EffectParam.h"

namespace vx {

// A colour parameter (red, green, blue, alpha). Keys "name", "color" (0 when absent); an unknown
// key is skipped, a colour that cannot be read fails the restore.
class ColorParam : public EffectParam {
    VX_PERSISTABLE_HANDWRITTEN(ColorParam)

    ColorParam() = default;
    ColorParam(std::string name, const Vector4& color) : EffectParam(std::move(name)), color(color) {}

    bool apply(platform::DeviceEffect& effect) override;
    // "name: (r,g,b,a)"
    void print() const override;
    bool write(ScopedWriter& writer, bool asDefined = false, bool omitLabel = false) override;
    bool restoreKey(const std::string& key, ScopedReader& reader, bool& unknownKey) override;

    Vector4 color;
};

} // namespace vx
