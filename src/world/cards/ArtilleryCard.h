#pragma once

#include "world/HexCoord.h"
#include "world/cards/Card.h"

namespace vx {

// Shells one hex: the ground units on it take a drawn amount less their armour, the ground units
// on the six hexes around it a fixed share of it. The only card that draws and reports kills.
class ArtilleryCard : public Card {
    VX_PERSISTABLE(ArtilleryCard)

public:
    template <BinderOf<ArtilleryCard> Binder>
    static void bindFields(Binder& b) { b.bind("coord", &ArtilleryCard::coord).template base<Card>(); }

    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;

    HexCoord coord; // the target hex
};

} // namespace vx
