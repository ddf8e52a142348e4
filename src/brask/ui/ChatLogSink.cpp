#include "brask/ui/ChatLogSink.h"

#include "brask/ui/LogControl.h"
#include "brask/ui/PlayerColorRgb.h"
#include "brask/ui/WindowManager.h"

namespace vx {

bool findLogControl(const WindowManager& manager, const std::string& windowName, std::shared_ptr<LogControl>& out)
{
    std::shared_ptr<LogControl> found;
    if (!manager.root() || !manager.root()->findChild(windowName, found) || !found)
        return false;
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
