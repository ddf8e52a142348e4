/*
 * Gets a player's decks from the server or, when local answers exist, from the offline game.
 * parseResponse and handleLocally both replace the whole list and report through the same
 * callback.
 */
#include "tessera/rpcs/GetPlayerDecksRpc.h"

#include "tessera/LocalAnswers.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

GetPlayerDecksRpc::GetPlayerDecksRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int playerId)
    : Rpc(std::move(listenerToTell)), playerId(playerId)
{
}

void GetPlayerDecksRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "GetPlayerDecks", XmlInt(playerId));
}

bool GetPlayerDecksRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            decks.clear();
            const XmlNode* list = replyValue(root);
            int count = 0;
            if (!readList(list, count))
                return false;
            // One malformed deck spoils the reply: a partial list would look like lost decks.
            for (int i = 0; i < count; ++i) {
                DeckRecord deck;
                if (!readDeckRecord(list->at(i), deck)) {
                    // Decks already read are dropped too: if the third of three is malformed, the
                    // list ends up empty and the listener is not given the first two.
                    decks.clear();
                    return false;
                }
                decks.push_back(std::move(deck));
            }
            tell(listener, &TesseraReceiver::onGetPlayerDecks, decks);
            return true;
        },
        faultTo(&TesseraReceiver::onGetPlayerDecksError));
}

bool GetPlayerDecksRpc::handleLocally(bool& handled)
{
    // Cleared before the first return, so without a local server the caller sees that the call was
    // not answered here.
    handled = false;
    const std::shared_ptr<LocalAnswers> server = LocalAnswers::current();
    if (!server)
        return false;
    // The id in the call plays no part here: the local server is asked for its decks without one.
    decks = server->playerDecks();
    tell(listener, &TesseraReceiver::onGetPlayerDecks, decks);
    handled = true;
    done = true;
    return true;
}

CallKind GetPlayerDecksRpc::callKind() const { return CallKind::free(); }

} // namespace vx
