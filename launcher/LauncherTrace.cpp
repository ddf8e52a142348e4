#include "LauncherTrace.h"

#include "brask/Trace.h"
#include "brask/TraceFile.h"
#include "platform/UserFiles.h"

#include <memory>

namespace vx::launcher {

std::string openLauncherTrace()
{
    const std::filesystem::path folder = platform::gameStateFolder();
    if (folder.empty() || platform::makePrivateFolders(folder) != 0)
        return {};
    const std::string path = (folder / "launcher.log").string();
    auto file = std::make_shared<TraceFile>(path);
    if (!file->isOpen())
        return {};
    for (int channel = 0; channel < Trace::channelCount; ++channel)
        Trace::instance()->setChannel(channel, file);
    return path;
}

} // namespace vx::launcher
