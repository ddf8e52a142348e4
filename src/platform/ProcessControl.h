#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vx::platform {

// Held while this process owns a per-user lock; released when it goes.
class UserLock {
public:
    virtual ~UserLock() = default;
};

// Other programs of the user: starting them, seeing whether one runs, and a lock that lets only
// one copy of a program run per user.
class ProcessControl {
public:
    virtual ~ProcessControl() = default;

    // Starts program (a path) with the argument vector (without the program itself) in folder
    // (the current folder when empty): no shell, nothing waited for. 0, or the errno that says
    // why the program could not be started.
    virtual int start(const std::string& program, const std::vector<std::string>& args, const std::string& folder) = 0;

    // Whether a process of this user runs the program at that path.
    virtual bool isRunning(const std::string& program) = 0;

    // The user's lock of that plain name, or null when another holder has it (or the name is not
    // plain).
    virtual std::unique_ptr<UserLock> lock(const std::string& name) = 0;
};

} // namespace vx::platform
