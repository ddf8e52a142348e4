#pragma once

#include <filesystem>

namespace vx {

// The game's data archive, as it lies beside the client program.
inline constexpr const char* gameArchiveName = "Vantorix.bar";

// Where the archive of a game whose client program lies in programFolder is: that folder when the
// archive is there (an installed game), else the one above it (a build, where each program lies
// in a folder of its own and the archive above them).
std::filesystem::path archiveFolder(const std::filesystem::path& programFolder);

} // namespace vx
