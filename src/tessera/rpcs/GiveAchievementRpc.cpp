/*
 * Reports an achievement for a player and reads back whether it was awarded, whether the player
 * was promoted, and the new rank. The request takes two separate parameters, not one struct with
 * named members.
 */
#include "tessera/rpcs/GiveAchievementRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlMembers.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/XmlString.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

GiveAchievementRpc::GiveAchievementRpc(
    std::shared_ptr<TesseraReceiver> listenerToTell, int playerId, const std::string& awardCode)
    : Rpc(std::move(listenerToTell)), playerId(playerId), awardCode(awardCode)
{
}

void GiveAchievementRpc::writeRequest(std::string& out, int reqid)
{
    // XML-RPC parameters are told apart by position, so the player id must stay ahead of the award
    // code.
    std::vector<std::unique_ptr<XmlNode>> params;
    params.push_back(std::make_unique<XmlInt>(playerId));
    params.push_back(std::make_unique<XmlString>(awardCode));
    writeMethodCall(out, reqid, "GiveAchievement", params);
}

bool GiveAchievementRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            const XmlNode* value = replyValue(root);
            if (!(memberBool(value, "awarded", awarded) && memberBool(value, "promoted", promoted) &&
                    memberInt(value, "newRank", newRank)))
                return false;
            // The new rank is required in the reply but is not passed on; it can be read from the
            // call.
            tell(listener, &TesseraReceiver::onGiveAchievement, awarded, promoted);
            return true;
        },
        faultTo(&TesseraReceiver::onGiveAchievementError));
}

CallKind GiveAchievementRpc::callKind() const { return CallKind::free(); }

} // namespace vx
