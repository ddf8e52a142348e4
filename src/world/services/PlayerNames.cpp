#include "world/services/PlayerNames.h"

namespace vx {

std::string PlayerNames::getName(uint32_t playerId) const
{
    auto found = names_.find(playerId);
    return found == names_.end() ? std::to_string(playerId) : found->second;
}

} // namespace vx
