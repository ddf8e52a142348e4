#pragma once

#include "world/cards/Card.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vx {

class TransportDesc;
class Unit;

// Puts one friendly infantry unit into a new transport of the player's, which takes the
// infantry's hex. Later orders of the turn reach the transport by transportId.
class TransportCard : public Card {
    VX_PERSISTABLE(TransportCard)

public:
    template <BinderOf<TransportCard> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("passengerId", &TransportCard::passengerId)
            .bind("transportId", &TransportCard::transportId)
            .template base<Card>();
    }

    bool apply(uint32_t playerId, HexState& state, UnitIdMap& ids, PlaybackEvents& events, KillList& kills,
               uint32_t& seed) override;

    uint32_t passengerId = 0; // as the player saw it
    uint32_t transportId = 0; // the transport's id in the player's edited state

private:
    // The cancel message when the unit may not board the transport; empty when it may.
    static std::string refusal(const TransportDesc& desc, uint32_t playerId, const HexState& state,
                               const std::shared_ptr<Unit>& passenger, const Unit& transport);
};

} // namespace vx
