/*
 * Reads five required members into the push's own fields, then tells the receiver.
 */
#include "tessera/rpcs/OrdersSubmittedPush.h"

#include "tessera/XmlMembers.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string OrdersSubmittedPush::name() const { return "OrdersSubmitted"; }

bool OrdersSubmittedPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    // Reading stops at the first member that fails; those before it are already overwritten.
    if (!(memberInt(value, "gameId", gameId) && memberInt(value, "playerId", playerId) &&
        memberInt(value, "turn", turn) && memberBool(value, "overclockStopped", overclockStopped) &&
        memberInt(value, "overclockRemaining", overclockRemaining)))
        return false;
    // The game id is not among the arguments; it stays in gameId.
    tell(receiver, &TesseraReceiver::onOrdersSubmitted, playerId, turn, overclockStopped, overclockRemaining);
    return true;
}

} // namespace vx
