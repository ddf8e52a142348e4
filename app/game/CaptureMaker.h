#pragma once

#include "app/game/OrderMaker.h"
#include "world/cards/CaptureDesc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

// Plays a capture card: mercenary units the player does not own, each his at once in the edit
// state; the order lists them.
class CaptureMaker : public OrderMaker {
    VX_PERSISTABLE(CaptureMaker)

public:
    template <BinderOf<CaptureMaker> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("prompt", &CaptureMaker::prompt).bind("desc", &CaptureMaker::desc).template base<OrderMaker>();
    }

    // One captured unit and the owner it had before.
    struct Entry {
        int32_t unitId = 0;
        uint32_t formerOwner = 0;
    };

    bool start(HexState* state, std::shared_ptr<HexMap> currentMap) override;
    bool nextInput(int32_t& kind, std::string& text) override;
    bool validateUnit(int32_t unitId, std::string& error) override;
    bool addUnit(int32_t unitId) override;
    bool makeOrder(std::shared_ptr<Order>& out) override;
    void cancel() override;
    void redo() override;
    std::shared_ptr<CardDesc> getDesc() const override { return desc; }

    std::string prompt;
    std::shared_ptr<CaptureDesc> desc;

    // The input so far; never stored.
    bool complete = false;
    std::vector<Entry> entries;
};

} // namespace vx
