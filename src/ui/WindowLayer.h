#pragma once

#include <cstdint>
#include <string>

namespace vx {

// Orders siblings: higher layers are drawn after, and hit before, lower ones. System-layer windows
// stay reachable while a modal window is up.
enum class WindowLayer : int32_t { background = 0, game = 1, dialog = 2, system = 3 };

// "background", "game", "dialog", "system"; "unknown" for any other value.
std::string windowLayerName(WindowLayer value);
// The value of an exact (case-sensitive) name; false, leaving value alone, for any other text.
bool parseWindowLayer(const std::string& name, WindowLayer& value);

} // namespace vx
