#pragma once

#include "world/GameTriggers.h"
#include "world/PlaybackEvent.h"
#include "world/UnitDisplay.h"

#include <cstdint>
#include <memory>

namespace vx {

// The display of one unit while a turn is processed: every report becomes a playback event at the
// current tick, and moves, captures and kills ask the game's triggers, whose messages follow the
// event. The event list and the triggers belong to others and must outlive the display.
class RecordDisplay : public UnitDisplay {
public:
    RecordDisplay(int32_t unitId, std::shared_ptr<const int32_t> tick, PlaybackEvents& events,
                  GameTriggers* triggers)
        : unitId_(unitId), tick_(std::move(tick)), events_(events), triggers_(triggers)
    {
    }

    void setOwner(uint32_t playerId) override;
    void setPosition(const HexCoord&) override {}
    void moveTo(const HexCoord& hex, bool teleport) override;
    void setOrientation(int32_t) override {}
    void directDamage(int32_t damage, bool critical, bool fatal) override;
    void fired(int32_t targetId, int32_t damage, bool critical, bool fatal) override;
    // Heals happen before the ticks: always recorded at tick 0.
    void healed(int32_t amount) override;
    void showPath(const HexCoord&, const std::vector<HexCoord>&, int32_t) override {}
    bool showsPaths() const override { return false; }
    void clearPath() override {}
    void setOrders(MovementMode, const HexCoord&) override {}
    bool isBusy() override { return false; }
    void setPathVisible(bool) override {}
    void setHitpoints(int32_t, int32_t) override {}
    void setTimeToLive(int32_t) override {}
    void buffAdded(std::shared_ptr<UnitBuff> buff) override;
    void setBuffs(const std::vector<std::string>&) override {}
    bool attach() override { return true; }
    void detach() override {}
    void select() override {}
    void deselect() override {}
    void setOccupied(bool occupied, int32_t occupierId) override;
    void removed() override;
    void setUnloadEnabled(bool) override {}
    void goldEarned(int32_t amount) override;
    void purchased() override {}
    void showOrderMarker(MovementMode) override {}
    void badlyDamaged() override {}

    int32_t unitId() const { return unitId_; }

private:
    void record(std::shared_ptr<PlaybackEvent> event) { events_.push_back(std::move(event)); }
    // The message of a trigger that fired, waiting for the given unit.
    void triggered(bool fired, const std::string& resource, int32_t waitForUnitId);

    int32_t unitId_;
    // The factory's tick, shared so that a display never reads a tick that is gone.
    std::shared_ptr<const int32_t> tick_;
    PlaybackEvents& events_;
    GameTriggers* triggers_;
};

} // namespace vx
