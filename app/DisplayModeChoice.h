#pragma once

#include "platform/graphics/GraphicsTypes.h"

#include <vector>

namespace vx {

class Device;

// The modes of that size, in the order given.
std::vector<platform::DisplayMode> filterModesBySize(
    const std::vector<platform::DisplayMode>& modes, int width, int height);
// The modes of that format, in the order given.
std::vector<platform::DisplayMode> filterModesByFormat(
    const std::vector<platform::DisplayMode>& modes, platform::PixelFormat format);
// The full-screen mode: of the screen's size, else 1024 x 768; of the first format that has one
// in the order A8R8G8B8, X8R8G8B8, A1R5G5B5, X1R5G5B5, R5G6B5; the first such mode, its refresh
// rate 0 (the adapter's default). False when none qualifies.
bool selectAdapterMode(const std::vector<platform::DisplayMode>& modes, int screenWidth, int screenHeight,
    platform::DisplayMode& chosen);
// Chooses the mode among the device's and fills DisplaySettings: the full-screen rectangle and
// format, the 1044 x 808 window at (20, 20), the desktop's format and full screen unless the
// settings say "fullscreen" 0. An adapter that lists no modes offers the desktop's. False when no
// mode qualifies.
bool chooseDisplayMode(Device& device, int screenWidth, int screenHeight);

} // namespace vx
