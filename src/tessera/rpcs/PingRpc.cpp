/*
 * Sends Ping with no parameters and reads the reply as a single integer into value, which is also
 * handed to onPing. A fault goes to onPingError.
 */
#include "tessera/rpcs/PingRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

PingRpc::PingRpc(std::shared_ptr<TesseraReceiver> listenerToTell) : Rpc(std::move(listenerToTell)) { }

void PingRpc::writeRequest(std::string& out, int reqid) { writeMethodCall(out, reqid, "Ping", noParams()); }

bool PingRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body, readIntReply(value, listener, &TesseraReceiver::onPing), faultTo(&TesseraReceiver::onPingError));
}

CallKind PingRpc::callKind() const { return CallKind::free(); }

} // namespace vx
