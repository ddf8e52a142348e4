#pragma once

#include "app/game/UndoRecord.h"
#include "world/Order.h"
#include "world/Unit.h"

#include <memory>

namespace vx {

// A bought unit placed on the map, with its purchase order: undo gives the gold back and takes
// unit and order out; redo puts both back.
class UndoPurchase : public UndoRecord {
public:
    explicit UndoPurchase(std::shared_ptr<Unit> unit)
        : unit(std::move(unit))
    {
    }

    std::shared_ptr<Unit> unit;
    // The purchase order, taken out of the pending orders by undo; empty until then.
    std::shared_ptr<Order> order;

private:
    // Run by the undo stack only (UndoRecord).
    void undo() override;
    void redo() override;
};

} // namespace vx
