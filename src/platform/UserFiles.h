#pragma once

#include <filesystem>
#include <string_view>

namespace vx::platform {

// A base folder of the user's by the base-directory rules: the variable's value when it is an
// absolute path (relative values are invalid and ignored), else the home folder's `belowHome`.
// Empty when the user has no home folder.
std::filesystem::path userBaseFolder(const char* variable, const char* belowHome);

// The game's state folder, where what the programs leave for later reading goes (crash reports,
// the launcher's trace): "Vantorix" below $XDG_STATE_HOME, or below ~/.local/state without it.
// Empty when the user has no home folder. Nothing is made.
std::filesystem::path gameStateFolder();

// Makes the folder and any missing folder on the way, each 0700 as the base-directory rules ask.
// 0 when the folder is there afterwards, else the error number (ENOTDIR when it is no folder).
int makePrivateFolders(const std::filesystem::path& folder);

// Opens a folder made as makePrivateFolders makes it, for files to be made in it with
// createPrivateFile; a symbolic link planted in its place is refused, not followed. The descriptor
// (close-on-exec), or -1.
int openPrivateFolder(const std::filesystem::path& folder);

// What createPrivateFile does when the name is taken already.
enum class ExistingFile {
    Refuse,  // fail: a file is never written twice
    Replace, // remove the name (a file, or a link but never its target) and make a new file
};

// Makes the file `name` in the folder open as `folderFd`, for writing only, mode 0600 whatever the
// umask, never through a symbolic link; only the user may read what the game leaves behind.
// Async-signal-safe: a crash handler may call it. The descriptor (close-on-exec), or -1.
int createPrivateFile(int folderFd, const char* name, ExistingFile existing);

// Writes every byte to the descriptor, through short writes and interruptions; false on failure.
bool writeAll(int fd, std::string_view bytes);

} // namespace vx::platform
