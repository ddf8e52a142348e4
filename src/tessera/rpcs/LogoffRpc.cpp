/*
 * Sends Logoff with no parameters and tells the listener of success or a fault. The call keeps no
 * result, so without a listener there is no field to read afterwards.
 */
#include "tessera/rpcs/LogoffRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

LogoffRpc::LogoffRpc(std::shared_ptr<TesseraReceiver> listenerToTell) : Rpc(std::move(listenerToTell)) { }

void LogoffRpc::writeRequest(std::string& out, int reqid) { writeMethodCall(out, reqid, "Logoff", noParams()); }

bool LogoffRpc::parseResponse(const std::string& body)
{
    return parseReply(body, reportOnly(listener, &TesseraReceiver::onLogoff), faultTo(&TesseraReceiver::onLogoffError));
}

CallKind LogoffRpc::callKind() const { return CallKind::free(); }

} // namespace vx
