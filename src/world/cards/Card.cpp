#include "world/cards/Card.h"

#include "brask/Trace.h"
#include "world/HexState.h"
#include "world/ServerErrorLog.h"
#include "world/UnitIdMap.h"

#include <algorithm>

namespace vx {

bool Card::isInHand(const HexState& state, uint32_t playerId) const
{
    const auto player = std::find_if(state.players.begin(), state.players.end(),
                                     [&](const Player& p) { return p.id == playerId; });
    if (player == state.players.end())
        return false;
    const auto card = std::find_if(player->cards.begin(), player->cards.end(),
                                   [&](const PlayerCard& c) { return c.slot == cardSlot; });
    // The code is compared too: an orders text must not play a card of the archive the player was
    // never dealt by naming any occupied slot.
    return card != player->cards.end() && card->code == cardCode;
}

bool Card::pay(uint32_t playerId, HexState& state, int32_t cost, const PaymentTexts& texts, PlaybackEvents& events,
               bool& result) const
{
    result = true;
    // The hand is checked before the gold is taken, and a stale card costs only itself.
    if (!isInHand(state, playerId)) {
        cancelTraced(events, playerId, "player doesn't have card to use");
        return false;
    }
    if (!state.spendGold(cost, playerId)) {
        Trace::print("player can't afford to execute card");
        logServerError(__FILE__, __LINE__, "%s", texts.errorLog);
        cancel(events, playerId, texts.cancelMessage);
        return false;
    }
    if (!state.removePlayerCard(cardSlot, playerId)) {
        Trace::print("player doesn't have card to use");
        result = false;
        return false;
    }
    return true;
}

bool Card::cancel(PlaybackEvents& events, uint32_t playerId, const std::string& message)
{
    tellPlayer(events, playerId, message);
    return true;
}

void Card::cancelUnknown(PlaybackEvents& events, uint32_t playerId) const
{
    // The code comes from outside: traced as text, never as a format.
    Trace::print("no card definition for code %s", cardCode.c_str());
    cancel(events, playerId, "card cancelled -- unknown card");
}

bool Card::cancelTraced(PlaybackEvents& events, uint32_t playerId, const std::string& message)
{
    Trace::print("%s", message.c_str());
    return cancel(events, playerId, message);
}

std::shared_ptr<Unit> Card::findUnit(const HexState& state, const UnitIdMap& ids, int32_t seenId)
{
    const int32_t id = ids.resolve(seenId);
    std::shared_ptr<Unit> unit;
    if (id == 0 || !state.findUnit(id, unit))
        return nullptr;
    return unit;
}

} // namespace vx
