/*
 * Picks the folder the client is started from by testing candidates in order of precedence, and
 * reads the build number through the archive manager. Names are appended to folders by plain
 * concatenation, so each candidate gets its closing slash first.
 */
#include "GameFolder.h"

#include "brask/io/ArchiveManager.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

namespace vx::launcher {

namespace {

std::string withSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

bool holdsClient(const std::string& folder)
{
    // stat follows symbolic links, so a link to a regular file counts, while a directory of that
    // name does not.
    struct stat info{};
    return ::stat((folder + clientProgramName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

std::string findGameFolder(const std::string& programPath, const std::string& currentFolder, const std::string& gameDir)
{
    std::vector<std::string> candidates;
    if (const size_t slash = programPath.rfind('/'); slash != std::string::npos)
        candidates.push_back(withSlash(programPath.substr(0, slash)));
    if (!currentFolder.empty()) {
        candidates.push_back(withSlash(currentFolder));
        candidates.push_back(withSlash(currentFolder) + "Game/");
    }
    // An empty setting names no folder.
    if (!gameDir.empty())
        candidates.push_back(withSlash(gameDir));
    for (const auto& folder : candidates) {
        if (holdsClient(folder))
            return folder;
    }
    return {};
}

int readBuildNumber()
{
    std::shared_ptr<InputStream> stream;
    uint32_t size = 0;
    if (!ArchiveManager::instance()->openFile(stream, size, ArchiveManager::Root, "build.txt") || !stream ||
        !stream->isOpen())
        return 0;
    char line[1024] = {};
    if (!stream->readLine(line, sizeof line))
        return 0;
    // Leading digits only; a build number never needs more than nine of them.
    int number = 0;
    // "0427" gives 427 and an empty line gives 0. Nine digits reach at most 999999999, which fits
    // an int.
    for (int i = 0; i < 9 && line[i] >= '0' && line[i] <= '9'; ++i)
        number = number * 10 + (line[i] - '0');
    return number;
}

} // namespace vx::launcher
