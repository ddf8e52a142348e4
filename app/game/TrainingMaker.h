#pragma once

#include "app/game/OrderMaker.h"
#include "world/cards/TrainingDesc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The maker of training cards: up to the card's count of different units, each credited at once
// in the edit state with the card's kills, one at a time, so that each kill may promote the unit
// as a real one would; the picks become one TrainingCard.
class TrainingMaker : public OrderMaker {
    VX_PERSISTABLE(TrainingMaker)

public:
    template <BinderOf<TrainingMaker> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("prompt", &TrainingMaker::prompt).bind("desc", &TrainingMaker::desc).template base<OrderMaker>();
    }

    // One trained unit and, for every kill credited, what the promotion check healed at that kill
    // (0 when it brought no promotion).
    struct Entry {
        int32_t unitId = 0;
        std::vector<int32_t> healed;
    };

    TrainingMaker() = default;

    bool start(HexState* state, std::shared_ptr<HexMap> currentMap) override;
    bool nextInput(int32_t& kind, std::string& promptOut) override;
    bool validateUnit(int32_t unitId, std::string& error) override;
    bool addUnit(int32_t unitId) override;
    bool makeOrder(std::shared_ptr<Order>& order) override;
    // Takes the kills back in the reverse order of their credit, each with its promotion.
    void cancel() override;
    void redo() override;
    std::shared_ptr<CardDesc> getDesc() const override { return desc; }

    std::string prompt;
    std::shared_ptr<TrainingDesc> desc;

    // Not stored: the trained units in pick order.
    std::vector<Entry> trained;
    bool complete = false;
};

} // namespace vx
