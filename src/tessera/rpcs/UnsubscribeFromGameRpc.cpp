/*
 * Asks the server to end the pushes of one game and reports success or a fault to the listener.
 * The outcome comes through parseResponse when a reply arrives, or through handleLocally, which
 * needs none.
 */
#include "tessera/rpcs/UnsubscribeFromGameRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

UnsubscribeFromGameRpc::UnsubscribeFromGameRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int gameId)
    : Rpc(std::move(listenerToTell)), gameId(gameId)
{
}

void UnsubscribeFromGameRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, methodName(), XmlInt(gameId));
}

bool UnsubscribeFromGameRpc::parseResponse(const std::string& body)
{
    return parseReply<echoed>(body, reportOnly(listener, &TesseraReceiver::onUnsubscribeFromGame),
        faultTo(&TesseraReceiver::onUnsubscribeFromGameError));
}

std::string UnsubscribeFromGameRpc::methodName() const { return "UnsubscribeFromGame"; }

bool UnsubscribeFromGameRpc::handleLocally(bool& handled)
{
    // The listener gets the same operation as after a successful reply, so it cannot tell a local
    // completion from a server one.
    tell(listener, &TesseraReceiver::onUnsubscribeFromGame);
    handled = true;
    // Marks the call finished here, since this path reads no reply.
    done = true;
    return true;
}

CallKind UnsubscribeFromGameRpc::callKind() const { return CallKind::free(); }

} // namespace vx
