#pragma once

#include "platform/ProcessControl.h"

#include <sys/types.h>

namespace vx::platform {

// Programs started with posix_spawn; running programs found through /proc/<pid>/exe among the
// user's processes; locks are flock()ed files in $XDG_RUNTIME_DIR (the user's private folder),
// else in the settings folder.
class PosixProcessControl : public ProcessControl {
public:
    int start(const std::string& program, const std::vector<std::string>& args, const std::string& folder) override;
    bool isRunning(const std::string& program) override;
    std::unique_ptr<UserLock> lock(const std::string& name) override;

    // Starts program (a path) as start() does and gives its process id for waiting on it; with
    // closeInherited the program gets none of this process's descriptors beyond the standard three
    // (no sockets or files of ours in another program). 0, or the errno that says why not.
    static int spawn(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                     bool closeInherited, pid_t& pid);

    // The folder that holds the lock files.
    static std::string lockFolder();
};

} // namespace vx::platform
