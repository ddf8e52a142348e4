#pragma once

#include "app/game/UndoRecord.h"
#include "world/UnitOrders.h"

#include <cstdint>

namespace vx {

// The undo record of one edit of a unit's orders (a path hex added, a pursuit or a priority
// target set): the orders before and after it. Undoing or redoing selects the unit again, so the
// player sees what changed. It has no pending order.
class UndoUnit : public UndoRecord {
public:
    UndoUnit(int32_t unitId, UnitOrders before, UnitOrders after)
        : unitId(unitId), before(std::move(before)), after(std::move(after))
    {
    }

    const int32_t unitId;
    const UnitOrders before;
    const UnitOrders after;

private:
    // Run by the undo stack only (UndoRecord).
    // Selects the unit and gives it its orders from before the edit; nothing when it is gone.
    void undo() override;
    // Back to "base", selects the unit and gives it its orders from after the edit.
    void redo() override;
};

} // namespace vx
