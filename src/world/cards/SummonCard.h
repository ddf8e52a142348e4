#pragma once

#include "world/cards/Card.h"
#include "world/cards/UnitSummon.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class SummonDesc;

// Brings the descriptor's units onto the board, one on each hex the player chose, in order; the
// units may live only a number of turns. Later orders of the turn reach each new unit by the id
// the player gave it.
class SummonCard : public Card {
    VX_PERSISTABLE(SummonCard)

public:
    template <BinderOf<SummonCard> Binder>
    static void bindFields(Binder& b) { b.bind("hexes", &SummonCard::hexes).template base<Card>(); }

    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;

    std::vector<UnitSummon> hexes; // the i-th places the descriptor's i-th unit

private:
    // The cancel message when a unit may not be placed; empty when all may.
    std::string refusal(const SummonDesc& desc, uint32_t playerId, HexState& state) const;
    // Every id the player gave the card's units becomes cancelled: later orders for them are ignored.
    void dropIds(UnitIdMap& ids) const;
};

} // namespace vx
