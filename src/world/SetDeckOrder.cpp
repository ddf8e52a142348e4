/*
 * Turns a list of card codes into the player's cards, each numbered by its position.
 */
#include "world/SetDeckOrder.h"

#include "world/HexState.h"

namespace vx {

VX_DEFINE_PERSISTABLE(SetDeckOrder)
VX_REGISTER_PERSISTABLE(SetDeckOrder)

bool SetDeckOrder::apply(uint32_t playerId, HexState& state, UnitIdMap&, PlaybackEvents&, KillList&, uint32_t&)
{
    Player* const player = state.findPlayer(playerId);
    if (!player)
        return false;
    std::vector<PlayerCard> cards;
    cards.reserve(deck.size());
    for (size_t i = 0; i < deck.size(); ++i)
        cards.emplace_back(static_cast<int32_t>(i), deck[i]);
    // Replaces the old cards whole, so an empty deck leaves the player with none.
    player->cards = std::move(cards);
    return true;
}

} // namespace vx
