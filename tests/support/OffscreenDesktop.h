#pragma once

#include "brask/Trace.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/gl/GlBackend.h"
#include "platform/headless/HeadlessDebugOutput.h"
#include "platform/headless/HeadlessMessageBox.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace vx::test {

// After the desktop backend is selected: its GL devices keep their linked programs in a folder
// beside this test or benchmark program, never in the user's cache folder. Kept from run to run
// as the user's is, so a benchmark's later runs start warm.
inline void keepProgramsBesideTheProgram()
{
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "program-cache";
    platform::installDesktopGraphics(platform::Platform::instance(), folder);
}

// Selects the SDL backend on the named video driver, with message boxes and debug output that never
// block or write to the terminal. Answers why the backend could not start, or an empty text.
inline std::string selectDesktop(const char* videoDriver)
{
    setenv("SDL_VIDEODRIVER", videoDriver, 1);
    platform::registerDesktopBackend();
    try {
        platform::Platform::select(platform::Backend::Desktop);
        keepProgramsBesideTheProgram();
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
