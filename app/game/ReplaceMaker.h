#pragma once

#include "app/game/OrderMaker.h"
#include "world/cards/ReplaceDesc.h"

#include <memory>
#include <string>

namespace vx {

class Unit;

// The maker of replace cards: one friendly unit of the kinds the card allows leaves the edit
// state at once, and a new unit of the card's prototype, the local player's, takes its hex; the
// exchange becomes one ReplaceCard. The exchange is all or nothing: a newcomer that cannot stand
// there leaves the old unit where it was.
class ReplaceMaker : public OrderMaker {
    VX_PERSISTABLE(ReplaceMaker)

public:
    template <BinderOf<ReplaceMaker> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("prompt", &ReplaceMaker::prompt).bind("desc", &ReplaceMaker::desc).template base<OrderMaker>();
    }

    ReplaceMaker() = default;

    bool start(HexState* state, std::shared_ptr<HexMap> currentMap) override;
    bool nextInput(int32_t& kind, std::string& promptOut) override;
    bool validateUnit(int32_t unitId, std::string& error) override;
    bool addUnit(int32_t unitId) override;
    bool makeOrder(std::shared_ptr<Order>& order) override;
    void cancel() override;
    void redo() override;
    std::shared_ptr<CardDesc> getDesc() const override { return desc; }

    std::string prompt;
    std::shared_ptr<ReplaceDesc> desc;

    // Not stored: the two units of the exchange, kept for cancel and redo.
    std::shared_ptr<Unit> oldUnit;
    std::shared_ptr<Unit> newUnit;
    bool complete = false;

private:
    // A new unit of the card's prototype; null when the descriptor has none.
    std::shared_ptr<Unit> makeReplacement() const;
};

} // namespace vx
