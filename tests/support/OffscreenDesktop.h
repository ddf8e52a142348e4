#pragma once

#include "brask/Trace.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/headless/HeadlessDebugOutput.h"
#include "platform/headless/HeadlessMessageBox.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace vx::test {

// Selects the SDL backend on the named video driver, with message boxes and debug output that never
// block or write to the terminal. Answers why the backend could not start, or an empty text.
inline std::string selectDesktop(const char* videoDriver)
{
    setenv("SDL_VIDEODRIVER", videoDriver, 1);
    platform::registerDesktopBackend();
    try {
        platform::Platform::select(platform::Backend::Desktop);
    } catch (const std::runtime_error& e) {
        return std::string("no video driver: ") + e.what();
    }
    platform::Platform::instance().setMessageBox(std::make_unique<platform::HeadlessMessageBox>());
    platform::Platform::instance().setDebugOutput(std::make_unique<platform::HeadlessDebugOutput>());
    Trace::instance()->resetChannels();
    return {};
}

// The SDL backend on SDL's offscreen driver: no display, no window system sending events of its own.
inline std::string selectOffscreenDesktop()
{
    return selectDesktop("offscreen");
}

} // namespace vx::test
