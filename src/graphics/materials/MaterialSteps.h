#pragma once

#include "brask/math/Vector4.h"
#include "platform/graphics/DeviceEffect.h"

#include <memory>
#include <string>

namespace vx {

class Texture;

// The steps from which the material kinds build setParameters. Each answers false when the effect
// lacks the parameter, the texture cannot be had or the effect refuses the value.

// The texture of that name from the texture library, asked anew at every call, into the parameter.
bool setLibraryTexture(platform::DeviceEffect& effect, const char* parameter, const std::string& textureName);
// A texture the caller holds into the parameter.
bool setHeldTexture(platform::DeviceEffect& effect, platform::EffectHandle parameter, const Texture& texture);
bool setVectorParameter(platform::DeviceEffect& effect, const char* parameter, const Vector4& value);

} // namespace vx
