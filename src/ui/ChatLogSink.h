#pragma once

#include "world/services/GameLogger.h"

#include <memory>
#include <string>

namespace vx {

class LogControl;
class WindowManager;

// The first window of the name below the manager's root, as a log; false when there is none or
// when that window is of another class.
bool findLogControl(const WindowManager& manager, const std::string& windowName, std::shared_ptr<LogControl>& out);

// Carries the game log's lines into the "chatlog" log window, wherever it is in the tree at the
// moment; without one the lines are dropped. The start-up installs it in GameLogger.
class ChatLogSink : public GameLogSink {
public:
    static constexpr const char* windowName = "chatlog";

    void append(const std::string& line, int colour) override;
    void clear() override;
};

} // namespace vx
