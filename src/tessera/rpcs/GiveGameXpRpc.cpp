/*
 * Sends a game id and a winning team as a GiveGameXp call and turns the reply, a list, into rank
 * change records. The records stay in the call and also go to the listener, so a sender can take
 * them from either place once parseResponse has run.
 */
#include "tessera/rpcs/GiveGameXpRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

GiveGameXpRpc::GiveGameXpRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int gameId, int winningTeam)
    : Rpc(std::move(listenerToTell)), gameId(gameId), winningTeam(winningTeam)
{
}

void GiveGameXpRpc::writeRequest(std::string& out, int reqid)
{
    std::vector<std::unique_ptr<XmlNode>> params;
    // The parameters carry no names, so their order is the contract: the game id first, then the
    // team.
    params.push_back(std::make_unique<XmlInt>(gameId));
    params.push_back(std::make_unique<XmlInt>(winningTeam));
    writeMethodCall(out, reqid, "GiveGameXp", params);
}

bool GiveGameXpRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            // Cleared before the list is checked, so a reply without a list leaves no records of
            // an earlier parse.
            changes.clear();
            const XmlNode* list = replyValue(root);
            int count = 0;
            if (!readList(list, count))
                return false;
            // Each entry stands alone: a member it lacks is 0, never another player's value.
            for (int i = 0; i < count; ++i)
                changes.push_back(readRankChangeRecord(list->at(i)));
            tell(listener, &TesseraReceiver::onGiveGameXp, changes);
            return true;
        },
        faultTo(&TesseraReceiver::onGiveGameXpError));
}

CallKind GiveGameXpRpc::callKind() const { return CallKind::free(); }

} // namespace vx
