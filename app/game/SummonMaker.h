#pragma once

#include "app/game/OrderMaker.h"
#include "world/HexCoord.h"
#include "world/Unit.h"
#include "world/cards/SummonDesc.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// The maker of summon cards: one hex per unit the card brings, each unit made at once in the edit
// state so that the player sees it, and one summon order for them all. A hero card is refused
// while the player already has a hero in play.
class SummonMaker : public OrderMaker {
    VX_PERSISTABLE(SummonMaker)

public:
    template <BinderOf<SummonMaker> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("prompt", &SummonMaker::prompt).bind("desc", &SummonMaker::desc).template base<OrderMaker>();
    }

    // One unit placed: its hex and the unit made for it.
    struct Summon {
        HexCoord hex;
        std::shared_ptr<Unit> unit;
    };

    SummonMaker() = default;

    bool start(HexState* state, std::shared_ptr<HexMap> currentMap) override;
    bool nextInput(int32_t& kind, std::string& promptOut) override;
    bool getAllowedHexes(HexRegion& region) override;
    bool validateHex(const HexCoord& hex, std::string& error) override;
    bool addHex(const HexCoord& hex) override;
    bool makeOrder(std::shared_ptr<Order>& out) override;
    void cancel() override;
    void redo() override;
    std::shared_ptr<CardDesc> getDesc() const override { return desc; }

    // Every "&n" of the text replaced by the name, in one pass (a name holding "&n" stays as it is).
    static std::string withUnitName(const std::string& text, const std::string& name);

    // Shown while a hex is asked for; "&n" stands for the name of the unit to be placed.
    std::string prompt;
    std::shared_ptr<SummonDesc> desc;
    // The units placed so far, in order; its length is the index of the unit asked for next.
    std::vector<Summon> summons;

private:
    // The local player already has a hero in play, alone or carried.
    bool heroInPlay() const;
    std::vector<HexCoord> usedHexes() const;
    size_t unitCount() const { return desc ? desc->units.size() : 0; }
};

} // namespace vx
