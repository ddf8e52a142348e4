#pragma once

#include "world/cards/Card.h"

#include <cstdint>
#include <vector>

namespace vx {

// Gives the named units the buffs of its descriptor, each unit its own copies.
class BuffCard : public Card {
    VX_PERSISTABLE(BuffCard)

public:
    template <BinderOf<BuffCard> Binder>
    static void bindFields(Binder& b) { b.bind("units", &BuffCard::units).template base<Card>(); }

    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;

    std::vector<uint32_t> units; // ids the player saw, in the order picked
};

} // namespace vx
