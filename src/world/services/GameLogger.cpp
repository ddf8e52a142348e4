/*
 * Sends log lines to the installed sink in a chosen colour. Both logging calls go through one
 * private append, which drops the line when logging is disabled or no sink is set.
 */
#include "world/services/GameLogger.h"

namespace vx {

void GameLogger::log(const std::string& line)
{
    append(line, red);
}

void GameLogger::logEvent(int kind, const std::string& line)
{
    append(line, eventColour(kind));
}

int GameLogger::eventColour(int kind)
{
    switch (kind) {
    case 0:
    case 1:
        return red;
    case 3:
        return green;
    default:
        return white;
    }
}

void GameLogger::clear()
{
    if (sink_)
        sink_->clear();
}

void GameLogger::append(const std::string& line, int colour)
{
    if (enabled && sink_)
        sink_->append(line, colour);
}

} // namespace vx
