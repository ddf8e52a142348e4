/*
 * Keeps named settings in one text file and goes through the whole file on each call. A lookup
 * reads and parses the text and picks out one value; a change first makes the folder, then reads
 * and parses, alters the parsed copy and has its text written beside the old file and renamed over
 * it. No parsed values stay in memory between calls, so a lookup sees what is on disk at that
 * moment. Parse problems go to report(); a failed call gives an empty result or false.
 */
#include "platform/FileSettingsStore.h"

#include "platform/SettingsFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vx::platform {

namespace {

// A settings file is a few hundred bytes; anything far larger is not ours to load.
constexpr size_t maxFileSize = 4u << 20;

std::string errorText(int number)
{
    return std::strerror(number);
}

// write() may take fewer bytes than offered: of 300 it may accept 100, and the loop goes on with
// the other 200. On failure errno is left for replaceFile() to report.
bool writeSettingsFile(int fd, std::string_view bytes)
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

std::filesystem::path homeFolder()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    // Holds the strings that entry points into, so pw_dir must be copied into the returned path
    // before this buffer is gone.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

} // namespace

FileSettingsStore::FileSettingsStore(std::filesystem::path folder)
    : folder_(std::move(folder))
    , writer_(writeSettingsFile)
{
}

std::filesystem::path FileSettingsStore::defaultFolder()
{
    // Relative values are invalid by the base-directory rules and must be ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::filesystem::path(config) / "Vantorix";
    const auto home = homeFolder();
    if (home.empty())
        return {};
    return home / ".config" / "Vantorix";
}

std::filesystem::path FileSettingsStore::file() const
{
    // An empty folder must not yield the bare name "settings", which would mean a file in the
    // working directory.
    return folder_.empty() ? std::filesystem::path{} : folder_ / "settings";
}

std::optional<std::string> FileSettingsStore::readFile()
{
    const int fd = ::open(file().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // No file yet counts as an empty one, so set() can start from nothing; other errors give
        // nullopt, which stops set() before it writes.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::string{};
        report("settings file cannot be opened: " + errorText(errno));
        return std::nullopt;
    }
    std::string text;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            report("settings file cannot be read: " + errorText(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<size_t>(n));
        // Checked after each chunk, so at most 8192 bytes beyond the limit are held before the
        // refusal; a file of exactly 4 MB passes.
        if (text.size() > maxFileSize) {
            report("settings file is too large to be ours");
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return text;
}

std::optional<SettingsValue> FileSettingsStore::get(const std::string& name)
{
    if (folder_.empty())
        return std::nullopt;
    const auto text = readFile();
    if (!text)
        return std::nullopt;
    std::vector<std::string> problems;
    const auto file = SettingsFile::parse(*text, problems);
    for (auto& problem : problems)
        report(std::move(problem));
    return file.find(name);
}

bool FileSettingsStore::makeFolder()
{
    // Missing folders on the way are made private too, as the base-directory rules ask.
    std::filesystem::path partial;
    // For /home/user/.config/Vantorix this tries /, /home, /home/user and so on down; folders that
    // exist give EEXIST and keep their mode.
    for (const auto& part : folder_) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) == 0) {
            // The umask may have taken bits away, never added any; make the mode exact.
            ::chmod(partial.c_str(), 0700);
        } else if (errno != EEXIST) {
            report("settings folder cannot be made: " + errorText(errno));
            return false;
        }
    }
    // EEXIST also comes back for a plain file of that name, so the type is checked here; a link to
    // a folder is accepted, as stat() follows it.
    struct stat info {};
    if (::stat(folder_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        report("settings folder is not a folder");
        return false;
    }
    return true;
}

bool FileSettingsStore::replaceFile(const std::string& text)
{
    // rename() works only within one file system, so the temporary file sits beside its target.
    // mkostemp writes the name it chose over the X's in this string.
    std::string temporary = (folder_ / ".settings-XXXXXX").string();
    // mkostemp makes the file 0600 and ours alone.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        report("settings file cannot be written: " + errorText(errno));
        return false;
    }
    bool ok = writer_(fd, text);
    if (!ok)
        report("settings file cannot be written: " + errorText(errno));
    else if (::fsync(fd) != 0) {
        report("settings file cannot be flushed: " + errorText(errno));
        ok = false;
    }
    // The descriptor is closed even after a failed write, but a close error counts only when
    // nothing failed earlier, so the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        report("settings file cannot be closed: " + errorText(errno));
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), file().c_str()) != 0) {
        report("settings file cannot be replaced: " + errorText(errno));
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    if (const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    // A folder flush that fails does not fail the call: the new file is already in place.
    return true;
}

bool FileSettingsStore::set(const std::string& name, const SettingsValue& value)
{
    if (folder_.empty()) {
        report("no home folder for the settings");
        return false;
    }
    if (name.empty() || !makeFolder())
        return false;
    // A file that exists but cannot be read is never replaced: its values would be lost.
    const auto text = readFile();
    if (!text)
        return false;
    std::vector<std::string> problems;
    auto file = SettingsFile::parse(*text, problems);
    for (auto& problem : problems)
        report(std::move(problem));
    file.set(name, value);
    return replaceFile(file.text());
}

} // namespace vx::platform
