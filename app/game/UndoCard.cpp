/*
 * Pairs the maker's cancel and redo with taking out and re-adding the card's pending order.
 */
#include "app/game/UndoCard.h"

#include "app/game/GameFlowState.h"

namespace vx {

void UndoCard::undo()
{
    if (maker)
        maker->cancel();
    GameFlowState::instance()->takeNewestPendingOrder(order);
}

void UndoCard::redo()
{
    if (maker)
        maker->redo();
    if (order)
        GameFlowState::instance()->pendingOrders.push_back(order);
}

} // namespace vx
