// The client program: the game's window, start-up and main loop.
#include "app/Application.h"
#include "app/ClientStartUp.h"
#include "app/DisplaySettings.h"
#include "brask/Trace.h"

#include "platform/CrashReporter.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopBackend.h"
#include "platform/desktop/StopSignals.h"
#include "platform/desktop/XServerErrors.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// After a crash report: a full-screen window would hide the message, so it goes first.
void crashNotice(const char* reportPath)
{
    using namespace vx;
    const DisplaySettings& display = *DisplaySettings::instance();
    if (display.fullScreen && display.windowHandle)
        display.windowHandle->hide();
    platform::Platform::instance().messageBox().show(platform::CrashReporter::noticeText(reportPath), "Vantorix Error");
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vx;
    std::vector<std::string> arguments(argv, argv + argc);
    // The program's own file, whatever folder or link it was started from: start-up finds the
    // game's data beside it.
    std::error_code failed;
    const std::string self = std::filesystem::read_symlink("/proc/self/exe", failed).string();
    if (!failed && !arguments.empty())
        arguments.front() = self;

    // The command line before the desktop: opening the video system would already speak on
    // standard error, and the help or a bad option need no window.
    ClientStartUp client(std::move(arguments), std::cin);
    if (!client.parseCommandLine())
        return client.failure.empty() ? 0 : 1;

    // From here on a stop signal is kept until the main loop or a box takes it: one sent while the
    // window is still being made is not lost.
    platform::StopSignals::install();
    // The X server gone (or this connection killed) ends the game in its own words.
    platform::XServerErrors::onConnectionLost([](const std::string& what) {
        Trace::print("%s", what.c_str());
        std::fprintf(stderr, "Vantorix: %s\n", what.c_str());
    });
    platform::registerDesktopBackend();
    try {
        platform::Platform::select(platform::Backend::Desktop);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "Vantorix: %s\n", error.what());
        return 1;
    }
    platform::CrashReporter::install(std::to_string(Application::clientBuildNumber), crashNotice);
    return client.run();
}
