#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vx::test {

// A helper program started by a test (no shell): its standard input and one output descriptor
// are pipes to the test. It is stopped, bounded in time, when the object goes.
class ChildProcess {
public:
    // program: an absolute path; env: variables set or replaced for the child; outputFd: the
    // child's descriptor whose text the test reads (1 for standard output).
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
        const std::map<std::string, std::string>& env, int outputFd = 1)
    {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0)
            return;
        if (::pipe2(out, O_CLOEXEC) != 0) {
            ::close(in[0]);
            ::close(in[1]);
            return;
        }
        std::vector<std::string> envText;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!env.count(entry.substr(0, entry.find('='))))
                envText.push_back(entry);
        }
        for (const auto& [name, value] : env)
            envText.push_back(name + "=" + value);
        std::vector<std::string> argText{program};
        argText.insert(argText.end(), args.begin(), args.end());
        std::vector<char*> argv, envp;
        for (auto& a : argText)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (auto& e : envText)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], outputFd);
        const int result = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        input_ = in[1];
        output_ = out[0];
        if (result != 0) {
            error_ = std::strerror(result);
            pid_ = -1;
        }
    }
    ~ChildProcess()
    {
        stop();
        if (input_ >= 0)
            ::close(input_);
        if (output_ >= 0)
            ::close(output_);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // The child's process id while it runs (-1 once it has ended or did not start).
    pid_t pid() const { return pid_; }
    const std::string& error() const { return error_; }

    // Writes to the child's standard input and closes it.
    void sendAndClose(const std::string& text)
    {
        if (input_ < 0)
            return;
        [[maybe_unused]] const ssize_t n = ::write(input_, text.data(), text.size());
        ::close(input_);
        input_ = -1;
    }

    // The first line of the child's output, waiting at most the timeout.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const size_t end = buffered_.find('\n'); end != std::string::npos) {
                std::string line = buffered_.substr(0, end);
                buffered_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || output_ < 0)
                return std::nullopt;
            pollfd p{output_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            char buffer[512];
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            if (n <= 0)
                return std::nullopt;
            buffered_.append(buffer, static_cast<size_t>(n));
        }
    }

    // True while the child has not ended.
    bool running()
    {
        if (pid_ <= 0)
            return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            if (WIFEXITED(status))
                exitCode_ = WEXITSTATUS(status);
            return false;
        }
        return true;
    }

    // The child's exit status once it has ended by exiting (not when a signal killed it).
    std::optional<int> exitCode() const { return exitCode_; }

    // Sends the signal to the running child.
    void signal(int number)
    {
        if (running())
            ::kill(pid_, number);
    }

    // SIGTERM, then SIGKILL after two seconds.
    void stop()
    {
        if (!running())
            return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 200 && running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
    int input_ = -1;
    int output_ = -1;
    std::string buffered_;
    std::string error_;
};

} // namespace vx::test
