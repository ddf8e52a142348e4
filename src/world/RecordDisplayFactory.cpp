/*
 * Hands out displays that all write to one event list and share one tick, and records eliminations
 * directly into that list.
 */
#include "world/RecordDisplayFactory.h"

#include "world/PlaybackEliminated.h"
#include "world/RecordDisplay.h"

namespace vx {

bool RecordDisplayFactory::createDisplay(uint32_t, int32_t, const std::string&, int32_t unitId,
                                         std::shared_ptr<UnitDisplay>& display)
{
    // Passes the shared tick pointer, not its current value, so setTick need not visit displays
    // already made.
    display = std::make_shared<RecordDisplay>(unitId, tick_, events_, triggers_);
    return true;
}

void RecordDisplayFactory::playerEliminated(int32_t tick, uint32_t playerId, uint32_t killerId)
{
    events_.push_back(std::make_shared<PlaybackEliminated>(tick, playerId, killerId));
}

} // namespace vx
