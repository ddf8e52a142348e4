#pragma once

#include "world/cards/Card.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

class TrainingDesc;

// Credits each named unit with the descriptor's number of kills; every credited kill may promote
// the unit as a real kill would.
class TrainingCard : public Card {
    VX_PERSISTABLE(TrainingCard)

public:
    // The key carries a backtick: it is the format's own spelling.
    template <BinderOf<TrainingCard> Binder>
    static void bindFields(Binder& b) { b.bind("unitIds`", &TrainingCard::unitIds).template base<Card>(); }

    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;

    std::vector<uint32_t> unitIds; // ids the player saw, in the order picked; a unit may come twice

private:
    // The cancel message when a named unit may not be trained; empty when all may.
    std::string refusal(const TrainingDesc& desc, const HexState& state, const UnitIdMap& ids) const;
};

} // namespace vx
