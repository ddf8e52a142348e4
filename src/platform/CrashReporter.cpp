#include "platform/CrashReporter.h"

#include "platform/UserFiles.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>

namespace vx::platform {

namespace {

constexpr std::array<int, 5> crashSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Everything the handler needs is made at install: it may not allocate.
struct CrashState {
    int folderFd = -1;
    char folder[1024] = {};
    char build[64] = {};
    CrashReporter::Notice notice = nullptr;
    volatile sig_atomic_t reporting = 0;
};
CrashState state;
alignas(16) char alternateStack[64 * 1024];

// A tiny async-signal-safe text builder.
struct Line {
    char text[1200] = {};
    size_t size = 0;
    void add(const char* s)
    {
        while (*s && size + 1 < sizeof(text))
            text[size++] = *s++;
    }
    void add(unsigned long long n)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n && count < 24);
        while (count && size + 1 < sizeof(text))
            text[size++] = digits[--count];
    }
};

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

// Writes the report and tells the hook; what caused it is `signal`, or std::terminate.
void report(int signal, bool terminated)
{
    if (state.reporting)
        return;
    state.reporting = 1;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    Line name;
    name.add("Vantorix-");
    name.add(static_cast<unsigned long long>(now.tv_sec));
    name.add("-");
    name.add(static_cast<unsigned long long>(::getpid()));
    name.add(".dmp");

    Line path;
    const int fd = createPrivateFile(state.folderFd, name.text, ExistingFile::Refuse);
    if (fd >= 0) {
        Line head;
        head.add("Vantorix crash report\nsignal: ");
        head.add(static_cast<unsigned long long>(signal));
        head.add(" (");
        head.add(signalName(signal));
        head.add(terminated ? ", std::terminate)\n" : ")\n");
        head.add("build: ");
        head.add(state.build);
        head.add("\ntime: ");
        head.add(static_cast<unsigned long long>(now.tv_sec));
        head.add("\npid: ");
        head.add(static_cast<unsigned long long>(::getpid()));
        head.add("\nbacktrace:\n");
        writeAll(fd, {head.text, head.size});
        void* frames[64];
        const int count = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, count, fd);
        ::fsync(fd);
        ::close(fd);
        path.add(state.folder);
        path.add("/");
        path.add(name.text);
    }
    if (state.notice) {
        // A window system that no longer answers must not keep the crashed process alive.
        ::alarm(10);
        state.notice(path.text);
    }
}

void onSignal(int signal)
{
    report(signal, false);
    // The handler was reset on entry: the signal, raised again, ends the process once this
    // returns (a fault also recurs when its instruction runs again).
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

[[noreturn]] void onTerminate()
{
    report(SIGABRT, true);
    ::signal(SIGABRT, SIG_DFL);
    std::abort();
}

} // namespace

namespace {

// The report folder opened for the handler; -1 when it cannot be used.
int openReportFolder(std::string& folder)
{
    const std::filesystem::path stateFolder = gameStateFolder();
    if (stateFolder.empty())
        return -1;
    folder = stateFolder.string();
    if (folder.size() + 1 > sizeof(state.folder))
        return -1;
    // Crash reports hold the player's memory and paths: every folder made on the way is private,
    // and a link planted in place of the folder is refused, not followed.
    return openPrivateFolder(folder);
}

} // namespace

bool CrashReporter::install(const std::string& build, Notice notice)
{
    std::string folder;
    const int fd = openReportFolder(folder);
    if (state.folderFd >= 0)
        ::close(state.folderFd);
    state.folderFd = fd;
    std::memset(state.folder, 0, sizeof(state.folder));
    if (fd >= 0)
        std::memcpy(state.folder, folder.data(), folder.size());
    std::memset(state.build, 0, sizeof(state.build));
    std::memcpy(state.build, build.data(), std::min(build.size(), sizeof(state.build) - 1));
    state.notice = notice;
    state.reporting = 0;

    // The first backtrace loads the unwinder, which allocates: not inside the handler.
    void* frames[4];
    ::backtrace(frames, 4);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof(alternateStack);
    ::sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const int signal : crashSignals)
        ::sigaction(signal, &action, nullptr);
    std::set_terminate(onTerminate);
    return fd >= 0;
}

std::string CrashReporter::folder()
{
    return state.folder;
}

std::string CrashReporter::noticeText(const char* reportPath)
{
    return std::string("Vantorix has encountered an error and will shut down\n[") + reportPath + "]";
}

} // namespace vx::platform
