/*
 * Wraps the chosen card codes in a single SetDeckOrder and hands it to SubmitTurn's sending path.
 */
#include "app/game/SubmitDeck.h"

#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/SubmitTurn.h"
#include "world/SetDeckOrder.h"

#include <utility>

namespace vx {

SubmitDeck::SubmitDeck(std::vector<std::string> deckSlots)
    : deckSlots_(std::move(deckSlots))
{
}

bool SubmitDeck::can() const
{
    return canSubmitDeck();
}

ActOutcome SubmitDeck::act()
{
    GameFlowState& flow = *GameFlowState::instance();
    // A deck order left by an earlier refused try would otherwise be sent again beside the new
    // one.
    flow.pendingOrders.clear();
    auto order = std::make_shared<SetDeckOrder>();
    order->deck = deckSlots_;
    flow.pendingOrders.push_back(order);
    return SubmitTurn::sendOrders();
}

} // namespace vx
