#pragma once

#include "world/HexCoord.h"
#include "world/MovementMode.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class UnitBuff;

// Where a unit reports everything a viewer should learn about it. The world model never draws;
// null, recording and 3D displays implement this, and the rules behave the same with each.
class UnitDisplay {
public:
    virtual ~UnitDisplay() = default;

    virtual void setOwner(uint32_t playerId) = 0;
    // Stands on the hex, without movement.
    virtual void setPosition(const HexCoord& hex) = 0;
    // Moved onto the hex.
    virtual void moveTo(const HexCoord& hex, bool teleport) = 0;
    // Facing, direction 0 to 5.
    virtual void setOrientation(int32_t direction) = 0;
    // Damage without a shooter.
    virtual void directDamage(int32_t damage, bool critical, bool fatal) = 0;
    virtual void fired(int32_t targetId, int32_t damage, bool critical, bool fatal) = 0;
    virtual void healed(int32_t amount) = 0;
    virtual void showPath(const HexCoord& start, const std::vector<HexCoord>& path, int32_t turns) = 0;
    // Whether showPath shows anything; a display that ignores it spares the unit working out the
    // path's turns (showPath then gets 0).
    virtual bool showsPaths() const { return true; }
    virtual void clearPath() = 0;
    // The orders and the hex they aim at (an empty HexCoord when there is none).
    virtual void setOrders(MovementMode mode, const HexCoord& target) = 0;
    // Still showing something for the unit.
    virtual bool isBusy() = 0;
    virtual void setPathVisible(bool visible) = 0;
    virtual void setHitpoints(int32_t remaining, int32_t maximum) = 0;
    // The unit cannot be harmed (indestructible, or a prisoner): its hit points are not shown.
    virtual void hideHitpoints() {}
    virtual void setTimeToLive(int32_t turns) = 0;
    virtual void buffAdded(std::shared_ptr<UnitBuff> buff) = 0;
    // Names of the buff visuals to show.
    virtual void setBuffs(const std::vector<std::string>& names) = 0;
    // Brought into the viewer's world; false when it cannot be.
    virtual bool attach() = 0;
    virtual void detach() = 0;
    virtual void select() = 0;
    virtual void deselect() = 0;
    // Infantry came onto a capturable's hex (true, its id) or none is left (false, 0).
    virtual void setOccupied(bool occupied, int32_t occupierId) = 0;
    // The unit leaves play.
    virtual void removed() = 0;
    virtual void setUnloadEnabled(bool enabled) = 0;
    virtual void goldEarned(int32_t amount) = 0;
    virtual void purchased() = 0;
    // Confirmation of new orders.
    virtual void showOrderMarker(MovementMode mode) = 0;
    // Fell below half of its hit points.
    virtual void badlyDamaged() = 0;
};

} // namespace vx
