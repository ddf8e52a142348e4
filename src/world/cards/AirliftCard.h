#pragma once

#include "world/cards/AirliftMove.h"
#include "world/cards/Card.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

class AirliftDesc;
class Unit;

// Sets units down on chosen hexes at once, as a teleport, and may buff them on arrival.
class AirliftCard : public Card {
    VX_PERSISTABLE(AirliftCard)

public:
    template <BinderOf<AirliftCard> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("moves", &AirliftCard::moves).template base<Card>();
    }

    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;

    std::vector<AirliftMove> moves; // in the order the player picked the units

private:
    // The cancel message when a move breaks a rule; empty when every move is allowed.
    std::string refusal(const AirliftDesc& desc, uint32_t playerId, HexState& state, const UnitIdMap& ids) const;
    // The descriptor's placement rules for every destination, as the order maker applies them.
    std::string placementRefusal(const AirliftDesc& desc, uint32_t playerId, HexState& state,
                                 const std::vector<std::shared_ptr<Unit>>& units) const;
};

} // namespace vx
