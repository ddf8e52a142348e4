/*
 * Creates the log file inside an already opened private folder and points every trace channel at
 * it, changing no channel until the file exists.
 */
#include "LauncherTrace.h"

#include "brask/Trace.h"
#include "brask/TraceFile.h"
#include "platform/UserFiles.h"

#include <unistd.h>

#include <memory>

namespace vx::launcher {

namespace {

constexpr const char* traceName = "launcher.log";

} // namespace

std::string openLauncherTrace()
{
    const std::filesystem::path folder = platform::gameStateFolder();
    const int folderFd = platform::openPrivateFolder(folder);
    if (folderFd < 0)
        return {};
    const int fd = platform::createPrivateFile(folderFd, traceName, platform::ExistingFile::Replace);
    ::close(folderFd);
    // Tested only after the folder's descriptor is closed, so a failure here does not leave it
    // open.
    if (fd < 0)
        return {};
    // One shared object for all channels, so their lines end up in a single file.
    auto file = std::make_shared<TraceFile>(fd);
    for (int channel = 0; channel < Trace::channelCount; ++channel)
        Trace::instance()->setChannel(channel, file);
    return (folder / traceName).string();
}

} // namespace vx::launcher
