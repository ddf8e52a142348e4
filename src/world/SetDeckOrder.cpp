#include "world/SetDeckOrder.h"

#include "world/HexState.h"

#include <algorithm>

namespace vx {

VX_REGISTER_PERSISTABLE(SetDeckOrder)

bool SetDeckOrder::apply(uint32_t playerId, HexState& state, UnitIdMap&, PlaybackEvents&, KillList&, uint32_t&)
{
    const auto player = std::find_if(state.players.begin(), state.players.end(),
                                     [&](const Player& p) { return p.id == playerId; });
    if (player == state.players.end())
        return false;
    std::vector<PlayerCard> cards;
    cards.reserve(deck.size());
    for (size_t i = 0; i < deck.size(); ++i)
        cards.emplace_back(static_cast<int32_t>(i), deck[i]);
    player->cards = std::move(cards);
    return true;
}

} // namespace vx
