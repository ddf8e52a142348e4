#pragma once

#include "platform/ProcessControl.h"

namespace vx::platform {

// Programs started with posix_spawn; running programs found through /proc/<pid>/exe among the
// user's processes; locks are flock()ed files in $XDG_RUNTIME_DIR (the user's private folder),
// else in the settings folder.
class PosixProcessControl : public ProcessControl {
public:
    int start(const std::string& program, const std::vector<std::string>& args, const std::string& folder) override;
    bool isRunning(const std::string& program) override;
    std::unique_ptr<UserLock> lock(const std::string& name) override;

    // The folder that holds the lock files.
    static std::string lockFolder();
};

} // namespace vx::platform
