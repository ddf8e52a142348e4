#pragma once

#include "app/game/OrderMaker.h"
#include "world/HexCoord.h"
#include "world/UnitBuff.h"
#include "world/UnitOrders.h"
#include "world/cards/AirliftDesc.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Unit;

// Plays an airlift card: a friendly unit, then the hex it is set down on, as often as the card
// allows. Each unit jumps there at once in the edit state, without its orders and with the card's
// buff; the order lists the moves.
class AirliftMaker : public OrderMaker {
    VX_PERSISTABLE(AirliftMaker)

public:
    template <BinderOf<AirliftMaker> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("desc", &AirliftMaker::desc)
            .bind("unitPrompt", &AirliftMaker::unitPrompt)
            .bind("hexPrompt", &AirliftMaker::hexPrompt)
            .template base<OrderMaker>();
    }

    // One carried unit: where it stood with which orders, where it went, the buff it got.
    struct Entry {
        int32_t unitId = 0;
        HexCoord origin;
        HexCoord destination;
        std::shared_ptr<UnitBuff> buff;
        UnitOrders orders;
        HexCoord lastKnownPosition; // of a pursued target
    };

    bool start(HexState* state, std::shared_ptr<HexMap> currentMap) override;
    bool nextInput(int32_t& kind, std::string& prompt) override;
    bool getAllowedHexes(HexRegion& region) override;
    bool validateUnit(int32_t unitId, std::string& error) override;
    bool addUnit(int32_t unitId) override;
    bool validateHex(const HexCoord& hex, std::string& error) override;
    bool addHex(const HexCoord& hex) override;
    bool makeOrder(std::shared_ptr<Order>& out) override;
    void cancel() override;
    void redo() override;
    std::shared_ptr<CardDesc> getDesc() const override { return desc; }

    std::shared_ptr<AirliftDesc> desc;
    std::string unitPrompt;
    std::string hexPrompt;

    // The input so far; never stored.
    bool complete = false;
    bool unitChosen = false;
    int32_t chosenUnitId = 0;
    std::vector<Entry> entries;

private:
    // Gives the unit the orders it had before the airlift.
    void restoreOrders(Unit& unit, const Entry& entry);
};

} // namespace vx
