/*
 * Fills in a white directional light on each apply and gives it to the device as light 0; without
 * a device, light() still returns the new values.
 */
#include "graphics/DirectionalLight.h"

#include "graphics/Device.h"

namespace vx {

void DirectionalLight::apply(int)
{
    light_ = platform::Light{};
    light_.type = platform::LightType::Directional;
    light_.diffuse = {1, 1, 1, 1};
    direction_.normalize();
    light_.direction = {direction_.x, direction_.y, direction_.z};
    if (auto* device = Device::instance()->device()) {
        device->setLight(0, light_);
        device->lightEnable(0, true);
    }
}

} // namespace vx
