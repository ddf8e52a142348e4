#pragma once

#include <string>

namespace vx::platform {

// Writes a report when the process crashes: on SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT (on an
// alternate stack, so a stack overflow is reported too) and on std::terminate. The report (the
// signal, the build and a backtrace) goes to "Vantorix-<time>-<pid>.dmp" in the report folder,
// written with async-signal-safe calls only, created exclusively with mode 0600 and never through
// a symbolic link. Then the notice hook is tried and the signal's default action ends the process.
class CrashReporter {
public:
    // Told the report's path after it was written (or "" when none could be), from inside the
    // crashed process: it hides a full-screen window and shows the message, as far as that still
    // works. A hook that hangs is cut off after 10 s.
    using Notice = void (*)(const char* reportPath);

    // The folder: "Vantorix" below $XDG_STATE_HOME, or below ~/.local/state without it; created
    // with mode 0700 when missing. The handlers are installed either way; false when the folder
    // cannot be used (a symbolic link in its place is refused): a crash then writes no report.
    static bool install(const std::string& build, Notice notice);
    // The folder the reports go to; empty before install.
    static std::string folder();
    // "Vantorix has encountered an error and will shut down\n[<path>]".
    static std::string noticeText(const char* reportPath);
};

} // namespace vx::platform
