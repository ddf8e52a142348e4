/*
 * Sends the figures of one finished game as a struct and tells the listener whether the call
 * succeeded or failed. The constructor copies the figures, so the request can be written later
 * without the game they came from.
 */
#include "tessera/rpcs/SendLocalGameRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

SendLocalGameRpc::SendLocalGameRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int mission, bool isCampaign,
    int elapsed, int turns, bool won, int killed, int lost, int goldEarned)
    : Rpc(std::move(listenerToTell)), mission(mission), isCampaign(isCampaign), elapsed(elapsed), turns(turns),
      won(won), killed(killed), lost(lost), goldEarned(goldEarned)
{
}

void SendLocalGameRpc::writeRequest(std::string& out, int reqid)
{
    XmlStruct request;
    // Each member has the name of the field it comes from; the two flags go as booleans and the
    // rest as ints.
    addInt(request, "mission", mission);
    addBool(request, "isCampaign", isCampaign);
    addInt(request, "elapsed", elapsed);
    addInt(request, "turns", turns);
    addBool(request, "won", won);
    addInt(request, "killed", killed);
    addInt(request, "lost", lost);
    addInt(request, "goldEarned", goldEarned);
    writeMethodCall(out, reqid, methodName(), request);
}

bool SendLocalGameRpc::parseResponse(const std::string& body)
{
    // The reader looks at no value in the reply and just calls onSendLocalGame.
    return parseReply(
        body, reportOnly(listener, &TesseraReceiver::onSendLocalGame), faultTo(&TesseraReceiver::onSendLocalGameError));
}

std::string SendLocalGameRpc::methodName() const { return "SendLocalGame"; }

CallKind SendLocalGameRpc::callKind() const { return CallKind::free(); }

} // namespace vx
