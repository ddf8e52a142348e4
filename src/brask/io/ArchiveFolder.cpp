/*
 * Picks the archive's folder with one existence check.
 */
#include "brask/io/ArchiveFolder.h"

namespace vx {

std::filesystem::path archiveFolder(const std::filesystem::path& programFolder)
{
    // With an error code the check does not throw; an error counts as absent.
    std::error_code failed;
    if (std::filesystem::exists(programFolder / gameArchiveName, failed))
        return programFolder;
    return programFolder / "..";
}

} // namespace vx
