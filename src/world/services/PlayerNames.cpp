/*
 * Turns player ids into display names and back. Computer ids get a computed name that bypasses the
 * stored map, while the reverse search reads only that map.
 */
#include "world/services/PlayerNames.h"

#include "brask/Assert.h"
#include "brask/Trace.h"

namespace vx {

std::string PlayerNames::getName(uint32_t playerId) const
{
    // Eight ids, 0x7FFFFFD0 to 0x7FFFFFD7: 0x7FFFFFD2 gives number 2, so "CPU 3".
    if (playerId >= firstComputerId && playerId < firstComputerId + computerCount)
        return cpuName(static_cast<int32_t>(playerId - firstComputerId));
    const Entry* entry = find(playerId);
    return entry ? entry->name : std::string();
}

std::string PlayerNames::cpuName(int32_t number)
{
    if (number < 0 || number >= static_cast<int32_t>(computerCount))
        number = 0;
    return "CPU " + std::to_string(number + 1);
}

uint32_t PlayerNames::findPlayerId(const std::string& name) const
{
    // The map is ordered by id, so the first match is the lowest id.
    for (const auto& [id, entry] : names_) {
        if (entry.name == name) {
            if (id != 0)
                return id;
            // A match on id 0 ends the search, even if a higher id has the same name, because 0 is
            // the result for unknown.
            break;
        }
    }
    Trace::print("unknown user name %s", name.c_str());
    ASSERT(false, "unknown user name %s", name.c_str());
    return 0;
}

const PlayerNames::Entry* PlayerNames::find(uint32_t playerId) const
{
    const auto found = names_.find(playerId);
    return found == names_.end() ? nullptr : &found->second;
}

} // namespace vx
