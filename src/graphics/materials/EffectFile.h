#pragma once

#include "platform/graphics/DeviceEffect.h"

#include <memory>
#include <string>

namespace vx {

// Compiles effects/<name>.fx on the engine's device, its includes from the same folder. False,
// silently, when the file is missing or cannot be read whole (or there is no device); otherwise
// true with the device's answer in `result`, the effect when it is Ok, and the compiler's
// messages in `errors`.
bool compileEffectFile(const std::string& name, std::shared_ptr<platform::DeviceEffect>& effect,
                       platform::GraphicsResult& result, std::string& errors);

// Makes the effect of effects/<name>.fx on the engine's device, with its first valid technique
// set. False, silently, when the file is missing or cannot be read whole (or there is no device).
// A file that does not compile is traced and ends the process through fatalError; no valid
// technique is reported through reportError and the effect is still made.
bool loadEffectFile(const std::string& name, std::shared_ptr<platform::DeviceEffect>& effect,
                    platform::EffectHandle& technique);

} // namespace vx
