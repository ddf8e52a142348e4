#pragma once

#include "world/cards/AirliftMove.h"
#include "world/cards/Card.h"

#include <vector>

namespace vx {

class AirliftDesc;

// Sets units down on chosen hexes at once, as a teleport, and may buff them on arrival.
class AirliftCard : public Card {
    VX_PERSISTABLE(AirliftCard)

public:
    static void bindFields(ObjectBinder<AirliftCard>& b)
    {
        b.bind("moves", &AirliftCard::moves).base<Card>();
    }

    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;

    std::vector<AirliftMove> moves; // in the order the player picked the units

private:
    // The cancel message when a move breaks a rule; empty when every move is allowed.
    std::string refusal(const AirliftDesc& desc, uint32_t playerId, const HexState& state,
                        const UnitIdMap& ids) const;
};

} // namespace vx
