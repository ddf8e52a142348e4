/*
 * Turns the server's notice of a processed turn into one onTurnProcessingCompleted call carrying
 * the game id and the error flag.
 */
#include "tessera/rpcs/TurnProcessingCompletedPush.h"

#include "tessera/XmlMembers.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

std::string TurnProcessingCompletedPush::name() const { return "TurnProcessingCompleted"; }

bool TurnProcessingCompletedPush::parse(const XmlNode& root)
{
    const XmlNode* value = replyValue(root);
    int32_t gameId = 0;
    bool error = false;
    // Both members must be read before the receiver is told; otherwise parse returns false and
    // nothing is reported.
    if (!(memberInt(value, "gameId", gameId) && memberBool(value, "error", error)))
        return false;
    tell(receiver, &TesseraReceiver::onTurnProcessingCompleted, gameId, error);
    return true;
}

} // namespace vx
