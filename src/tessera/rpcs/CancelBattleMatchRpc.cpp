/*
 * Sends the cancel call, whose parameter is a bare integer instead of the struct that the match
 * request uses, and passes success or fault to the listener.
 */
#include "tessera/rpcs/CancelBattleMatchRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

CancelBattleMatchRpc::CancelBattleMatchRpc(std::shared_ptr<TesseraReceiver> listenerToTell)
    : Rpc(std::move(listenerToTell))
{
}

void CancelBattleMatchRpc::writeRequest(std::string& out, int reqid)
{
    // The server expects one parameter, and it is always 0.
    writeMethodCall(out, reqid, methodName(), XmlInt(0));
}

bool CancelBattleMatchRpc::parseResponse(const std::string& body)
{
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onCancelBattleMatch),
        faultTo(&TesseraReceiver::onCancelBattleMatchError));
}

std::string CancelBattleMatchRpc::methodName() const { return "CancelBattleMatch"; }

// Not held under the match search flight, so the kind of this call does not tie it to the search
// it cancels.
CallKind CancelBattleMatchRpc::callKind() const { return CallKind::free(); }

} // namespace vx
