/*
 * Gets a game's current turn with its states, playback, timing and overclock table. A server reply
 * goes through parseResponse, and an offline game is answered by handleLocally; both fill the same
 * fields and use the same callback. The table is optional in its entries but not as a list: a
 * reply without a readable list is refused.
 */
#include "tessera/rpcs/GetPlayerGameStateRpc.h"

#include "tessera/LocalAnswers.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlMembers.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

GetPlayerGameStateRpc::GetPlayerGameStateRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int gameId)
    : Rpc(std::move(listenerToTell)), gameId(gameId)
{
}

void GetPlayerGameStateRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "GetPlayerGameState", XmlInt(gameId));
}

bool GetPlayerGameStateRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            overclocks.clear();
            const XmlNode* value = replyValue(root);
            // Members are read straight into the call in this order, stopping at the first
            // failure. After a refused reply the fields may therefore mix new and old values, and
            // the listener is not told.
            if (!(memberInt(value, "turnNumber", turnNumber) &&
                    readBytes(memberNode(value, "previousState"), previousState) &&
                    readBytes(memberNode(value, "playback"), playback) &&
                    readBytes(memberNode(value, "gameState"), gameState) &&
                    memberInt(value, "endOfTurnTime", endOfTurnTime) && memberBool(value, "inOverclock", inOverclock)))
                return false;
            const XmlNode* list = memberNode(value, "overclocks");
            int count = 0;
            if (!readList(list, count))
                return false;
            for (int i = 0; i < count; ++i) {
                const XmlNode* entry = list->at(i);
                int32_t playerId = 0;
                PlayerOverclock overclock;
                // An incomplete entry ends the table; the entries before it stand.
                if (!(memberInt(entry, "playerId", playerId) && memberInt(entry, "overclock", overclock.overclock) &&
                        memberBool(entry, "submitted", overclock.submitted)))
                    break;
                // Keyed by player id, so a second entry for the same player replaces the first. If
                // the second of three entries lacks its submitted flag, the loop has stored one
                // player and the reply still succeeds.
                overclocks[playerId] = overclock;
            }
            tell(listener, &TesseraReceiver::onGetPlayerGameState, turnNumber, previousState, playback, gameState,
                endOfTurnTime, inOverclock, overclocks);
            return true;
        },
        faultTo(&TesseraReceiver::onGetPlayerGameStateError));
}

bool GetPlayerGameStateRpc::handleLocally(bool& handled)
{
    handled = false;
    const std::shared_ptr<LocalAnswers> server = LocalAnswers::current();
    if (!server)
        return false;
    // Answered either way: without a turn the client keeps waiting, as it would for a slow server.
    handled = true;
    done = true;
    // Emptied before the local server is asked, so it starts from blank texts and not from those
    // of an earlier turn.
    previousState.clear();
    playback.clear();
    if (!server->getPlayerGameState(turnNumber, gameState, previousState, playback))
        return true;
    // The local server gives just the turn number and the three texts; timing and overclocks are
    // set to fixed values here, so that none are left from an earlier reply.
    endOfTurnTime = 0;
    inOverclock = false;
    overclocks.clear();
    tell(listener, &TesseraReceiver::onGetPlayerGameState, turnNumber, previousState, playback, gameState,
        endOfTurnTime, inOverclock, overclocks);
    return true;
}

CallKind GetPlayerGameStateRpc::callKind() const { return CallKind::free(); }

} // namespace vx
