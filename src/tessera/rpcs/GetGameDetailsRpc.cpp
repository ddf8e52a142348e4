/*
 * Gets a game's players, current turn, publishers, minimum teams and sealed deck flag, either from
 * the server's reply or from the local answers of an offline game. Both paths fill the same fields
 * and end in the same listener callback, so the listener need not know which one answered.
 */
#include "tessera/rpcs/GetGameDetailsRpc.h"

#include "tessera/LocalAnswers.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlMembers.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

GetGameDetailsRpc::GetGameDetailsRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int gameId)
    : Rpc(std::move(listenerToTell)), gameId(gameId)
{
}

void GetGameDetailsRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "GetGameDetails", XmlInt(gameId));
}

bool GetGameDetailsRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            players.clear();
            publishers.clear();
            const XmlNode* value = replyValue(root);
            // These members are required: without a struct, the deck flag or the turn, the reply
            // is refused before a list is read.
            if (!asStruct(value) || !memberBool(value, "sealedDeck", sealedDeck) ||
                !memberInt(value, "currentTurn", currentTurn))
                return false;
            const XmlNode* list = memberNode(value, "players");
            int count = 0;
            if (!readList(list, count))
                return false;
            // Each player stands alone: a member it lacks is 0 or empty, never the previous player's.
            for (int i = 0; i < count; ++i)
                players.push_back(readGamePlayerRecord(list->at(i)));
            list = memberNode(value, "publishers");
            if (!readList(list, count))
                return false;
            // An id that is not an integer is skipped, not stored as 0: a list of 5, a text and 7
            // gives 5 and 7.
            for (int i = 0; i < count; ++i) {
                int32_t id = 0;
                if (readInt(list->at(i), id))
                    publishers.push_back(id);
            }
            if (!memberInt(value, "minTeams", minTeams))
                return false;
            tell(listener, &TesseraReceiver::onGetGameDetails, players, sealedDeck, currentTurn, publishers, minTeams);
            return true;
        },
        faultTo(&TesseraReceiver::onGetGameDetailsError));
}

bool GetGameDetailsRpc::handleLocally(bool& handled)
{
    handled = false;
    // This shared pointer keeps the local answers alive until the listener has been told.
    const std::shared_ptr<LocalAnswers> server = LocalAnswers::current();
    if (!server)
        return false;
    players = server->getGameDetails();
    // The local server supplies just the players. The other values are fixed here, so nothing from
    // an earlier reply shows through.
    sealedDeck = false;
    currentTurn = 1;
    publishers.clear();
    minTeams = 1;
    tell(listener, &TesseraReceiver::onGetGameDetails, players, sealedDeck, currentTurn, publishers, minTeams);
    handled = true;
    done = true;
    return true;
}

CallKind GetGameDetailsRpc::callKind() const { return CallKind::free(); }

} // namespace vx
