/*
 * Asks for the server's time with a call that has no parameters and keeps the answer in
 * serverTime.
 */
#include "tessera/rpcs/GetSystemTimeRpc.h"

#include "tessera/XmlMembers.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

GetSystemTimeRpc::GetSystemTimeRpc(std::shared_ptr<TesseraReceiver> listenerToTell) : Rpc(std::move(listenerToTell)) { }

void GetSystemTimeRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "GetSystemTime", noParams());
}

bool GetSystemTimeRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            // The time must be readable under its member name; otherwise parsing fails here and
            // the listener is not given a stale or zero time.
            if (!memberTime(replyValue(root), "datetime", serverTime))
                return false;
            tell(listener, &TesseraReceiver::onGetSystemTime, serverTime);
            return true;
        },
        faultTo(&TesseraReceiver::onGetSystemTimeError));
}

CallKind GetSystemTimeRpc::callKind() const { return CallKind::free(); }

} // namespace vx
