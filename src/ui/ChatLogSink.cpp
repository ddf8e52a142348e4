/*
 * Passes log lines to a window that is looked up by name on every call, so no pointer is kept that
 * could go stale when the window tree changes.
 */
#include "ui/ChatLogSink.h"

#include "ui/LogControl.h"
#include "ui/PlayerColorRgb.h"
#include "ui/WindowManager.h"

namespace vx {

bool findLogControl(const WindowManager& manager, const std::string& windowName, std::shared_ptr<LogControl>& out)
{
    std::shared_ptr<LogControl> found;
    if (!manager.root() || !manager.root()->findChild(windowName, found) || !found)
        return false;
    // Assigned only on success: a failed lookup leaves the caller's pointer as it was.
    out = std::move(found);
    return true;
}

void ChatLogSink::append(const std::string& line, int colour)
{
    std::shared_ptr<LogControl> log;
    if (findLogControl(*WindowManager::instance(), windowName, log))
        log->addLine(line, playerColorRgb(colour));
}

void ChatLogSink::clear()
{
    std::shared_ptr<LogControl> log;
    if (findLogControl(*WindowManager::instance(), windowName, log))
        log->clearLines();
}

} // namespace vx
