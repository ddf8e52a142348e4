/*
 * Asks for one turn of one game by player, and hands the listener the previous state, the
 * playback, the game state and the seconds remaining. writeRequest sends the three constructor
 * values as struct members, and parseResponse needs four members from the reply before it reports
 * success.
 */
#include "tessera/rpcs/DebugPlayerGameStateRpc.h"

#include "tessera/XmlMembers.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

DebugPlayerGameStateRpc::DebugPlayerGameStateRpc(
    std::shared_ptr<TesseraReceiver> listenerToTell, int playerId, int gameId, int turn)
    : Rpc(std::move(listenerToTell)), playerId(playerId), gameId(gameId), turn(turn)
{
}

void DebugPlayerGameStateRpc::writeRequest(std::string& out, int reqid)
{
    XmlStruct request;
    addInt(request, "playerId", playerId);
    addInt(request, "gameId", gameId);
    addInt(request, "turn", turn);
    writeMethodCall(out, reqid, "DebugPlayerGameState", request);
}

bool DebugPlayerGameStateRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            const XmlNode* value = replyValue(root);
            // The chain stops at the first member that cannot be read. Fields read before it may
            // then hold new values while the later ones keep their old ones, and the listener is
            // not told.
            if (!(readBytes(memberNode(value, "previousState"), previousState) &&
                    readBytes(memberNode(value, "playback"), playback) &&
                    readBytes(memberNode(value, "gameState"), gameState) &&
                    memberInt(value, "secondsRemaining", secondsRemaining)))
                return false;
            // The player and turn asked for: the reply does not repeat them.
            tell(listener, &TesseraReceiver::onDebugPlayerGameState, playerId, turn, previousState, playback, gameState,
                secondsRemaining);
            return true;
        },
        faultTo(&TesseraReceiver::onDebugPlayerGameStateError));
}

CallKind DebugPlayerGameStateRpc::callKind() const { return CallKind::free(); }

} // namespace vx
