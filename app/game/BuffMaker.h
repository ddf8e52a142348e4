#pragma once

#include "app/game/OrderMaker.h"
#include "world/UnitBuff.h"
#include "world/cards/BuffDesc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// Plays a buff card: up to "count" units, each given its own copies of the card's buffs at once
// in the edit state (marked pending); the order lists the units.
class BuffMaker : public OrderMaker {
    VX_PERSISTABLE(BuffMaker)

public:
    template <BinderOf<BuffMaker> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("desc", &BuffMaker::desc).bind("prompt", &BuffMaker::prompt).template base<OrderMaker>();
    }

    // One buff copy this card put on one unit.
    struct Entry {
        int32_t unitId = 0;
        std::shared_ptr<UnitBuff> buff;
    };

    bool start(HexState* state, std::shared_ptr<HexMap> currentMap) override;
    bool nextInput(int32_t& kind, std::string& text) override;
    bool validateUnit(int32_t unitId, std::string& error) override;
    bool addUnit(int32_t unitId) override;
    bool makeOrder(std::shared_ptr<Order>& out) override;
    void cancel() override;
    void redo() override;
    std::shared_ptr<CardDesc> getDesc() const override { return desc; }

    std::shared_ptr<BuffDesc> desc;
    std::string prompt;

    // The input so far; never stored.
    bool complete = false;
    std::vector<Entry> entries;

private:
    // Units chosen so far: one entry per buff of the descriptor each.
    int32_t unitsChosen() const;
};

} // namespace vx
