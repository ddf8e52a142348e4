#pragma once

#include "app/game/OrderMaker.h"
#include "app/game/UndoRecord.h"
#include "world/Order.h"

#include <memory>

namespace vx {

// A played card: the maker that made its order keeps the targets, so undo cancels the card
// (refund, preview taken back) and redo plays it again.
class UndoCard : public UndoRecord {
public:
    explicit UndoCard(std::shared_ptr<OrderMaker> maker)
        : maker(std::move(maker))
    {
    }

    std::shared_ptr<OrderMaker> maker;
    // The card's order, taken out of the pending orders by undo; empty until then.
    std::shared_ptr<Order> order;

private:
    // Run by the undo stack only (UndoRecord).
    void undo() override;
    void redo() override;
};

} // namespace vx
