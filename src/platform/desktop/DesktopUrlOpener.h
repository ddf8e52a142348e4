#pragma once

#include "platform/UrlOpener.h"

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace vx::platform {

// Starts the desktop's opener program, found by its fixed name on PATH, with the address as its one
// argument: no shell ever sees the address, and the opener gets none of our descriptors. The
// opener's answer is its exit status; it is waited for a short while, since a desktop without a
// browser, or without the opener at all, would otherwise take the page silently.
class DesktopUrlOpener : public UrlOpener {
public:
    static constexpr const char* programName = "xdg-open";
    // The longest the opener is waited for. One that runs the browser itself in the foreground is
    // still running then: it started, and is reaped later.
    static constexpr std::chrono::milliseconds answerWait{2000};

    ~DesktopUrlOpener() override;

    // False when no opener is on PATH, it could not be started or it exited with a failure.
    bool open(const std::string& url) override;

    // The opener's full path: the first executable regular file of that name in an absolute
    // folder of PATH (relative folders and empty entries, the current folder, are never searched);
    // empty when there is none.
    static std::string findProgram();

private:
    // Reaps the openers that outlived their wait and have ended since.
    void reapFinished();

    std::vector<pid_t> running_;
};

} // namespace vx::platform
