#include "platform/UserFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace vx::platform {

namespace {

std::filesystem::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

} // namespace

std::filesystem::path userBaseFolder(const char* variable, const char* belowHome)
{
    if (const char* value = std::getenv(variable); value && value[0] == '/')
        return value;
    const auto home = homeFolder();
    if (home.empty())
        return {};
    return home / belowHome;
}

std::filesystem::path gameStateFolder()
{
    const std::filesystem::path base = userBaseFolder("XDG_STATE_HOME", ".local/state");
    return base.empty() ? base : base / "Vantorix";
}

int makePrivateFolders(const std::filesystem::path& folder)
{
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0) {
            // The umask may have taken bits away, never added any; make the mode exact.
            ::chmod(partial.c_str(), 0700);
        } else if (errno != EEXIST) {
            return errno;
        }
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return ENOTDIR;
    return 0;
}

int openPrivateFolder(const std::filesystem::path& folder)
{
    if (folder.empty() || makePrivateFolders(folder) != 0)
        return -1;
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

int createPrivateFile(int folderFd, const char* name, ExistingFile existing)
{
    if (folderFd < 0)
        return -1;
    // Removing the name rather than truncating the file: a link planted there goes, its target
    // stays as it was, and a reader of the old file keeps what it had.
    if (existing == ExistingFile::Replace && ::unlinkat(folderFd, name, 0) != 0 && errno != ENOENT)
        return -1;
    const int fd = ::openat(folderFd, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // The umask may have taken bits away, never added any; make the mode exact.
    if (fd >= 0)
        ::fchmod(fd, 0600);
    return fd;
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

} // namespace vx::platform
