/*
 * Starts programs, looks for running ones and takes per-user locks. start() is spawn() with the
 * process id dropped, isRunning() compares the executable links under /proc with the resolved
 * path, and lock() turns a checked name into a file in lockFolder(). Nothing is kept between
 * calls: a held lock lives in the descriptor owned by the returned object, so the caller must keep
 * that object as long as it wants the lock.
 */
#include "platform/PosixProcessControl.h"

#include "platform/FileSettingsStore.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace vx::platform {

namespace {

// Owns the locked descriptor, hence no copying: a second owner would close it twice. With -1 it
// stands for leave to run without a lock and closes nothing.
class FlockLock : public UserLock {
public:
    explicit FlockLock(int fd) : fd_(fd) {}
    ~FlockLock() override
    {
        if (fd_ >= 0)
            ::close(fd_); // closing the last descriptor releases the lock
    }
    FlockLock(const FlockLock&) = delete;
    FlockLock& operator=(const FlockLock&) = delete;

private:
    int fd_;
};

// Refuses names that could lead out of the lock folder, such as "../a", and control characters;
// "a.b" passes.
bool plainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (const char c : name) {
        if (c == '/' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

} // namespace

int PosixProcessControl::start(const std::string& program, const std::vector<std::string>& args,
    const std::string& folder)
{
    pid_t pid = 0;
    return spawn(program, args, folder, false, pid);
}

int PosixProcessControl::spawn(const std::string& program, const std::vector<std::string>& args,
    const std::string& folder, bool closeInherited, pid_t& pid)
{
    std::vector<std::string> argText{program};
    argText.insert(argText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argText's strings, so argText must stay unchanged until posix_spawn()
    // has returned.
    for (auto& a : argText)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (const int error = posix_spawn_file_actions_init(&actions); error != 0)
        return error;
    int error = 0;
    if (!folder.empty())
        error = posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (error == 0 && closeInherited)
        error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // Reached only when the file actions were recorded without error; after a failure pid must not
    // be used.
    if (error == 0)
        error = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

bool PosixProcessControl::isRunning(const std::string& program)
{
    std::error_code failed;
    // The links in /proc hold resolved paths, so symbolic links and ".." in program are resolved
    // first; a path that does not exist counts as not running.
    const auto wanted = std::filesystem::canonical(program, failed);
    if (failed)
        return false;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return false;
    const uid_t user = ::getuid();
    bool found = false;
    while (const dirent* entry = ::readdir(proc)) {
        const std::string name = entry->d_name;
        // Process folders have all-digit names: "1234" is examined, "self" is passed over.
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string folder = "/proc/" + name;
        struct stat info{};
        if (::stat(folder.c_str(), &info) != 0 || info.st_uid != user)
            continue;
        char target[4096];
        const ssize_t length = ::readlink((folder + "/exe").c_str(), target, sizeof target - 1);
        if (length <= 0)
            continue; // gone, a zombie, or not ours to look at
        if (std::string_view(target, static_cast<size_t>(length)) == wanted.native()) {
            found = true;
            break;
        }
    }
    ::closedir(proc);
    return found;
}

std::string PosixProcessControl::lockFolder()
{
    // The runtime folder belongs to the user alone; relative values are invalid there too.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/')
        return runtime;
    return FileSettingsStore::defaultFolder().string();
}

std::unique_ptr<UserLock> PosixProcessControl::lock(const std::string& name)
{
    if (!plainName(name))
        return nullptr;
    const std::string folder = lockFolder();
    if (!folder.empty())
        ::mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/" + name + ".lock";
    // O_CLOEXEC guards the lock itself: a started program that inherited the descriptor would keep
    // it held after this process has ended.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Without a lock file nobody can be kept out: run rather than refuse.
    if (fd < 0)
        return std::make_unique<FlockLock>(-1);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close() may change errno, so it is saved first.
        const int error = errno;
        ::close(fd);
        // Only a lock held elsewhere refuses the caller; another failure lets it run unlocked.
        if (error == EWOULDBLOCK)
            return nullptr;
        return std::make_unique<FlockLock>(-1);
    }
    return std::make_unique<FlockLock>(fd);
}

} // namespace vx::platform
