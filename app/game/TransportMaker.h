#pragma once

#include "app/game/OrderMaker.h"
#include "world/UnitOrders.h"
#include "world/cards/TransportDesc.h"

#include <memory>
#include <string>

namespace vx {

class TransportUnit;
class Unit;

// The maker of transport cards: one friendly infantry unit boards, at once in the edit state, a
// new transport of the card's prototype, the local player's, which takes its hex; the boarding
// becomes one TransportCard. All or nothing: when the transport cannot stand on the hex, the
// infantry stays in play with its orders and the card asks again.
class TransportMaker : public OrderMaker {
    VX_PERSISTABLE(TransportMaker)

public:
    template <BinderOf<TransportMaker> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("prompt", &TransportMaker::prompt).bind("desc", &TransportMaker::desc).template base<OrderMaker>();
    }

    TransportMaker() = default;

    bool start(HexState* state, std::shared_ptr<HexMap> currentMap) override;
    bool nextInput(int32_t& kind, std::string& promptOut) override;
    bool validateUnit(int32_t unitId, std::string& error) override;
    bool addUnit(int32_t unitId) override;
    bool makeOrder(std::shared_ptr<Order>& order) override;
    // Puts the passenger back in play with the orders it had before boarding.
    void cancel() override;
    void redo() override;
    std::shared_ptr<CardDesc> getDesc() const override { return desc; }

    std::string prompt;
    std::shared_ptr<TransportDesc> desc;

    // Not stored: the two units of the boarding and the passenger's orders before it.
    std::shared_ptr<Unit> passenger;
    std::shared_ptr<TransportUnit> transport;
    UnitOrders savedOrders;
    bool complete = false;

private:
    // Gives the passenger back its saved path, target and movement mode exactly as they were
    // (a pursuit is not checked for sight again: it was the unit's order before it boarded).
    void restorePassengerOrders();
};

} // namespace vx
