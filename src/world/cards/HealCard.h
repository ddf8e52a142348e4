#pragma once

#include "world/cards/Card.h"

#include <cstdint>
#include <vector>

namespace vx {

class HealDesc;

// Restores hit points to the named units, never above full health, and may give each a buff.
class HealCard : public Card {
    VX_PERSISTABLE(HealCard)

public:
    template <BinderOf<HealCard> Binder>
    static void bindFields(Binder& b) { b.bind("unitIds", &HealCard::unitIds).template base<Card>(); }

    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;
    // Heals one unit (by its id in the state) and gives it the buff; false when no unit has the id
    // or the unit refuses the buff (it stays healed).
    bool healUnit(int32_t unitId, HexState& state, const HealDesc& desc) const;

    std::vector<uint32_t> unitIds; // ids the player saw, in the order picked
};

} // namespace vx
