#pragma once

#include "world/Order.h"

#include <string>
#include <vector>

namespace vx {

// The player's choice of deck: card codes in deck order.
class SetDeckOrder : public Order {
    VX_PERSISTABLE(SetDeckOrder)

public:
    // Replaces the player's cards by the deck, slots counted from 0; false for an unknown player.
    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;
    template <BinderOf<SetDeckOrder> Binder>
    static void bindFields(Binder& b) { b.bind("deck", &SetDeckOrder::deck); }

    std::vector<std::string> deck;
};

} // namespace vx
