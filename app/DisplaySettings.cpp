/*
 * Switches the main window between a borderless full screen and a decorated window by restyling
 * and then placing it. `fullScreen` flips first, so resetFormat already answers for the new mode
 * when the size change arrives.
 */
#include "app/DisplaySettings.h"

#include "brask/Trace.h"

namespace vx {

bool DisplaySettings::toggleFullScreen()
{
    if (!windowHandle)
        return false;
    platform::Window& window = *windowHandle;
    fullScreen = !fullScreen;
    if (fullScreen) {
        // Read before the style and place change the window; the switch back places it at this
        // rectangle.
        windowedRect = window.windowRect();
        Trace::print("set fs");
        switchingMode = true;
        window.setStyle(platform::Window::Style::Borderless);
        // Cleared before place, whose size change must not be ignored: the device's reset hangs on
        // it.
        switchingMode = false;
        Trace::print("set full screen %d, %d", fullScreenRect.width(), fullScreenRect.height());
        window.place({0, 0, fullScreenRect.width(), fullScreenRect.height()});
        const platform::Rect client = window.clientRect();
        Trace::print("size after fs %d, %d, %d, %d (%d, %d)", client.top, client.left, client.bottom, client.right,
                     client.width(), client.height());
    } else {
        Trace::print("set windowed %d, %d", windowedRect.width(), windowedRect.height());
        switchingMode = true;
        window.setStyle(platform::Window::Style::Decorated);
        switchingMode = false;
        window.place(windowedRect);
    }
    // Emitted last, so listeners find the window already restyled and placed.
    fullScreenChanged.emit(fullScreen);
    return true;
}

} // namespace vx
