#include "world/services/GameLogger.h"

namespace vx {

void GameLogger::log(const std::string& line)
{
    if (enabled && sink_)
        sink_->append(line);
}

} // namespace vx
