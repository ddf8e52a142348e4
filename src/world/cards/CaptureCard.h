#pragma once

#include "world/cards/Card.h"

#include <cstdint>
#include <vector>

namespace vx {

class CaptureDesc;

// Hires units: every named unit passes to the player who plays the card. Only transitory units
// that are not heroes, and only with a mercenary descriptor.
class CaptureCard : public Card {
    VX_PERSISTABLE(CaptureCard)

public:
    template <BinderOf<CaptureCard> Binder>
    static void bindFields(Binder& b) { b.bind("unitIds", &CaptureCard::unitIds).template base<Card>(); }

    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;
    // Gives one unit (by its id in the state) to the new owner; false when no unit has the id.
    static bool captureUnit(HexState& state, const CaptureDesc& desc, uint32_t newOwner, int32_t unitId);

    std::vector<uint32_t> unitIds; // ids the player saw, in the order picked
};

} // namespace vx
