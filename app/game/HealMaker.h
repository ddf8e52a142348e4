#pragma once

#include "app/game/OrderMaker.h"
#include "world/cards/HealDesc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// The maker of heal cards: up to the card's count of units, each healed at once in the edit
// state (and given the card's buff), become one HealCard. Owners are not checked: a heal card may
// be played on anybody's units of the kinds it allows.
class HealMaker : public OrderMaker {
    VX_PERSISTABLE(HealMaker)

public:
    template <BinderOf<HealMaker> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("prompt", &HealMaker::prompt).bind("desc", &HealMaker::desc).template base<OrderMaker>();
    }

    // One healed unit and the hit points it actually gained, which cancel takes back and redo
    // gives again.
    struct Entry {
        int32_t unitId = 0;
        int32_t amount = 0;
    };

    HealMaker() = default;

    bool start(HexState* state, std::shared_ptr<HexMap> currentMap) override;
    // The prompt always counts: "text (n/count)", also (1/1).
    bool nextInput(int32_t& kind, std::string& promptOut) override;
    bool validateUnit(int32_t unitId, std::string& error) override;
    bool addUnit(int32_t unitId) override;
    bool makeOrder(std::shared_ptr<Order>& order) override;
    void cancel() override;
    void redo() override;
    std::shared_ptr<CardDesc> getDesc() const override { return desc; }

    std::string prompt;
    std::shared_ptr<HealDesc> desc;

    // Not stored: what this play of the card did.
    std::vector<Entry> healed;
    bool complete = false;
};

} // namespace vx
