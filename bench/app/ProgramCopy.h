#pragma once

// A copy of this benchmark program started to run one benchmark alone, for a measure that needs a
// fresh process: the copy writes its answer to a pipe whose write end an environment variable
// names, and its standard output goes nowhere.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace vx::bench {

class ProgramCopy {
public:
    // Starts the copy on the benchmark `name`, with `pipeVariable` naming the pipe's write end and
    // the other variables set.
    ProgramCopy(const std::string& name, const char* pipeVariable,
                const std::vector<std::pair<const char*, std::string>>& variables = {})
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return;
        const std::string fd = std::to_string(ends[1]);
        pid_ = fork();
        if (pid_ == 0) {
            // The write end stays open across exec; nothing else of the parent's does.
            fcntl(ends[1], F_SETFD, 0);
            setenv(pipeVariable, fd.c_str(), 1);
            for (const auto& [variable, value] : variables)
                setenv(variable, value.c_str(), 1);
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0)
                dup2(null, STDOUT_FILENO);
            const std::string filter = "--benchmark_filter=^" + name;
            execl("/proc/self/exe", "vx_client_bench", filter.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        answer_ = ends[0];
    }
    ~ProgramCopy()
    {
        succeeded();
        if (answer_ >= 0)
            close(answer_);
    }
    ProgramCopy(const ProgramCopy&) = delete;
    ProgramCopy& operator=(const ProgramCopy&) = delete;

    bool started() const { return pid_ > 0; }
    // The read end of the pipe the copy answers on.
    int answer() const { return answer_; }
    // Waits for the copy to end; true when it exited with 0.
    bool succeeded()
    {
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
            exitedWell_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            pid_ = -1;
        }
        return exitedWell_;
    }

private:
    pid_t pid_ = -1;
    int answer_ = -1;
    bool exitedWell_ = false;
};

} // namespace vx::bench
