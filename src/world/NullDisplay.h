#pragma once

#include "world/UnitDisplay.h"

namespace vx {

// The display of a unit nobody watches: every report does nothing, it is never busy and always
// attaches. Every unit holds one until it is given another, so no rule calls through a missing
// display.
class NullDisplay : public UnitDisplay {
public:
    void setOwner(uint32_t) override {}
    void setPosition(const HexCoord&) override {}
    void moveTo(const HexCoord&, bool) override {}
    void setOrientation(int32_t) override {}
    void directDamage(int32_t, bool, bool) override {}
    void fired(int32_t, int32_t, bool, bool) override {}
    void healed(int32_t) override {}
    void showPath(const HexCoord&, const std::vector<HexCoord>&, int32_t) override {}
    bool showsPaths() const override { return false; }
    void clearPath() override {}
    void setOrders(MovementMode, const HexCoord&) override {}
    bool isBusy() override { return false; }
    void setPathVisible(bool) override {}
    void setHitpoints(int32_t, int32_t) override {}
    void setTimeToLive(int32_t) override {}
    void buffAdded(std::shared_ptr<UnitBuff>) override {}
    void setBuffs(const std::vector<std::string>&) override {}
    bool attach() override { return true; }
    void detach() override {}
    void select() override {}
    void deselect() override {}
    void setOccupied(bool, int32_t) override {}
    void removed() override {}
    void setUnloadEnabled(bool) override {}
    void goldEarned(int32_t) override {}
    void purchased() override {}
    void showOrderMarker(MovementMode) override {}
    void badlyDamaged() override {}
};

} // namespace vx
