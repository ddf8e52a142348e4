/*
 * Asks for a player's achievements by id and turns the struct in the reply into a list of code and
 * count pairs. parseResponse fills counts afresh and then hands the whole list to the listener.
 */
#include "tessera/rpcs/GetAchievementsRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

GetAchievementsRpc::GetAchievementsRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int playerId)
    : Rpc(std::move(listenerToTell)), playerId(playerId)
{
}

void GetAchievementsRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "GetAchievements", XmlInt(playerId));
}

bool GetAchievementsRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            // Emptied first, so a call parsed twice does not list a code from both replies.
            counts.clear();
            const XmlStruct* value = asStruct(replyValue(root));
            if (!value)
                return false;
            // Achievement codes are data: walk the members themselves rather than look them up by path.
            for (const auto& [code, member] : value->members) {
                int32_t count = 0;
                // A member that is not an integer is left out and the rest still count: of three
                // members with one unreadable, two pairs are reported.
                if (member->getInt(count))
                    counts.emplace_back(code, count);
            }
            tell(listener, &TesseraReceiver::onGetAchievements, counts);
            return true;
        },
        faultTo(&TesseraReceiver::onGetAchievementsError));
}

CallKind GetAchievementsRpc::callKind() const { return CallKind::free(); }

} // namespace vx
