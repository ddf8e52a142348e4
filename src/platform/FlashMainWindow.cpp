/*
 * Asks the current main window to flash, and again if the first call returns true.
 */
#include "platform/FlashMainWindow.h"

#include "platform/Platform.h"

namespace vx::platform {

void flashMainWindow()
{
    Window& window = Platform::instance().window();
    if (window.flash(mainWindowFlashCount))
        window.flash(mainWindowFlashCount);
}

} // namespace vx::platform
