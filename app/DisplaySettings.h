#pragma once

#include "brask/Singleton.h"
#include "brask/Signal.h"
#include "platform/Rect.h"
#include "platform/Window.h"
#include "platform/graphics/GraphicsTypes.h"

#include <cstdint>

namespace vx {

// The one record of how the game is shown: full screen or in a window, the main window, the
// screen and window rectangles and the back-buffer formats. Start-up fills it; the window's
// messages, the frame step and the full-screen switch read and change it.
class DisplaySettings : public Singleton<DisplaySettings> {
public:
    // Switches between full screen and the window, remembering the window's rectangle when
    // leaving it, and emits fullScreenChanged. The device is reset by the size change that
    // follows (Application::resizeDevice). False without a main window.
    bool toggleFullScreen();
    // The back-buffer format of a device reset: the desktop's in full screen, the chosen mode's
    // in a window.
    platform::PixelFormat resetFormat() const { return fullScreen ? desktopFormat : modeFormat; }

    bool fullScreen = true;
    // Set only while the full-screen window is being created.
    bool creatingWindow = false;
    // Set only while the window's style changes: size changes meanwhile are ignored.
    bool switchingMode = false;
    platform::Window* windowHandle = nullptr;
    // The new fullScreen, after every switch.
    signal1<bool> fullScreenChanged;
    platform::Rect fullScreenRect{0, 0, 1024, 768};
    platform::PixelFormat modeFormat = platform::PixelFormat::X8R8G8B8;
    int32_t fullScreenRefresh = 0;
    platform::Rect windowedRect{40, 40, 1024, 768};
    platform::PixelFormat desktopFormat = platform::PixelFormat::X8R8G8B8;
    int32_t desktopRefresh = 0;

private:
    friend class Singleton<DisplaySettings>;
    DisplaySettings() = default;
};

} // namespace vx
