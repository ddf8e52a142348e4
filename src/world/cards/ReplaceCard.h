#pragma once

#include "world/cards/Card.h"

#include <cstdint>
#include <string>

namespace vx {

class ReplaceDesc;
class Unit;

// Turns one of the player's units (or a teammate's) into the descriptor's unit, on the same hex
// and owned by the player. Later orders of the turn reach the new unit by newUnitId.
class ReplaceCard : public Card {
    VX_PERSISTABLE(ReplaceCard)

public:
    template <BinderOf<ReplaceCard> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("oldUnitId", &ReplaceCard::oldUnitId).bind("newUnitId", &ReplaceCard::newUnitId).template base<Card>();
    }

    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;

    uint32_t oldUnitId = 0; // as the player saw it
    uint32_t newUnitId = 0; // the replacement's id in the player's edited state

private:
    // The cancel message when the card may not replace the unit; empty when it may.
    static std::string refusal(const ReplaceDesc& desc, uint32_t playerId, const HexState& state,
                               const std::shared_ptr<Unit>& old, const Unit& replacement);
};

} // namespace vx
