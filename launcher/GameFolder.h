#pragma once

#include <string>

namespace vx::launcher {

// The client program's file name in the game folder.
inline constexpr const char* clientProgramName = "Vantorix";

// Where the launcher looks for the client, in order: the launcher's own folder, the current
// folder, "Game" below it, and the folder of the setting "GameDir". The first holding the client
// program wins; its path ends in "/". Empty when none does.
std::string findGameFolder(const std::string& programPath, const std::string& currentFolder, const std::string& gameDir);

// The leading decimal number of "build.txt" at the root of the open archive (or the data root);
// 0 when it cannot be read or starts with no digit.
int readBuildNumber();

} // namespace vx::launcher
