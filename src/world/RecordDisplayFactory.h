#pragma once

#include "world/GameTriggers.h"
#include "world/PlaybackEvent.h"
#include "world/UnitDisplayFactory.h"

#include <cstdint>
#include <memory>

namespace vx {

// Gives every unit a RecordDisplay while a turn is processed, so that everything the units report
// becomes the turn's playback events. The event list and the triggers belong to the owner and must
// outlive the factory and its displays; triggers may be null (nothing fires).
class RecordDisplayFactory : public UnitDisplayFactory {
public:
    RecordDisplayFactory(PlaybackEvents& events, GameTriggers* triggers) : events_(events), triggers_(triggers) {}

    bool createDisplay(uint32_t ownerId, int32_t color, const std::string& definedName, int32_t unitId,
                       std::shared_ptr<UnitDisplay>& display) override;
    void setTick(int32_t tick) override { *tick_ = tick; }
    // Recorded at the tick the turn processor passes, not the factory's.
    void playerEliminated(int32_t tick, uint32_t playerId, uint32_t killerId) override;

    int32_t tick() const { return *tick_; }

private:
    PlaybackEvents& events_;
    GameTriggers* triggers_;
    std::shared_ptr<int32_t> tick_ = std::make_shared<int32_t>(0);
};

} // namespace vx
