#pragma once

#include "brask/math/Vector3.h"
#include "graphics/Light.h"
#include "platform/graphics/GraphicsTypes.h"

namespace vx {

// White light from one direction, set as the device's light 0.
class DirectionalLight : public Light {
public:
    DirectionalLight() = default;
    explicit DirectionalLight(const Vector3& direction) : direction_(direction) {}

    // Normalises the direction in place (a zero direction stays zero) and sets and enables light 0.
    void apply(int unused) override;

    const Vector3& direction() const { return direction_; }
    void setDirection(const Vector3& direction) { direction_ = direction; }
    const platform::Light& light() const { return light_; }

private:
    Vector3 direction_;
    platform::Light light_;
};

} // namespace vx
