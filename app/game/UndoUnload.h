#pragma once

#include "app/game/UndoRecord.h"
#include "world/Order.h"
#include "world/Unit.h"

#include <cstdint>
#include <memory>

namespace vx {

// A transport unloaded on the map, with its unload order: undo puts the loaded transport back in
// place of its passenger; redo unloads it again.
class UndoUnload : public UndoRecord {
public:
    UndoUnload(int32_t passengerId, std::shared_ptr<Unit> transport)
        : passengerId(passengerId)
        , transport(std::move(transport))
    {
    }

    int32_t passengerId = 0;
    // Still carries the passenger after the unload.
    std::shared_ptr<Unit> transport;
    // The unload order, taken out of the pending orders by undo; empty until then.
    std::shared_ptr<Order> order;

private:
    // Run by the undo stack only (UndoRecord).
    void undo() override;
    void redo() override;
};

} // namespace vx
