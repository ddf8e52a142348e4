/*
 * Hands a URL to an external program and judges from its exit status whether that worked. Opening
 * first clears earlier children, then searches PATH, spawns the program and polls it until it ends
 * or the deadline passes. A child still running then goes into the running list, which later opens
 * and the destructor sweep without blocking.
 */
#include "platform/desktop/DesktopUrlOpener.h"

#include "platform/PosixProcessControl.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace vx::platform {

DesktopUrlOpener::~DesktopUrlOpener()
{
    reapFinished();
}

std::string DesktopUrlOpener::findProgram()
{
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        // With PATH "bin::/usr/bin", "bin" and the empty entry are skipped, and only /usr/bin is
        // tried.
        const size_t end = folders.find(':');
        const std::string_view folder = folders.substr(0, end);
        if (!folder.empty() && folder.front() == '/') {
            const std::string candidate = std::string(folder) + "/" + programName;
            struct stat info{};
            if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        // Must come before the prefix is removed: npos + 1 wraps to 0, so the loop would repeat
        // the last folder forever.
        if (end == std::string_view::npos)
            return {};
        folders.remove_prefix(end + 1);
    }
}

bool DesktopUrlOpener::open(const std::string& url)
{
    reapFinished();
    const std::string program = findProgram();
    if (program.empty())
        return false;
    pid_t pid = 0;
    if (PosixProcessControl::spawn(program, {url}, "", true, pid) != 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + answerWait;
    while (true) {
        int status = 0;
        // WNOHANG gives 0 while the child runs, which falls through to the deadline check.
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ended < 0 && errno != EINTR)
            return true; // no status to be had (children not kept): it did start
        if (std::chrono::steady_clock::now() >= deadline) {
            running_.push_back(pid);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void DesktopUrlOpener::reapFinished()
{
    std::erase_if(running_, [](pid_t pid) {
        int status = 0;
        const pid_t ended = ::waitpid(pid, &status, WNOHANG);
        // A pid that can't be waited for is dropped too, or it would stay listed.
        return ended == pid || ended < 0;
    });
}

} // namespace vx::platform
