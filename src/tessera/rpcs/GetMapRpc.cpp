/*
 * Fetches one map by its id and keeps the bytes in the call as well as passing them to the
 * listener.
 */
#include "tessera/rpcs/GetMapRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlMembers.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

GetMapRpc::GetMapRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int mapId)
    : Rpc(std::move(listenerToTell)), mapId(mapId)
{
}

void GetMapRpc::writeRequest(std::string& out, int reqid) { writeMethodCall(out, reqid, "GetMap", XmlInt(mapId)); }

bool GetMapRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            // The bytes must be in the call's own field, since a caller without a listener reads
            // them there. If they cannot be read, parsing fails and no success is reported.
            if (!readBytes(memberNode(replyValue(root), "data"), data))
                return false;
            tell(listener, &TesseraReceiver::onGetMap, data);
            return true;
        },
        faultTo(&TesseraReceiver::onGetMapError));
}

CallKind GetMapRpc::callKind() const { return CallKind::free(); }

} // namespace vx
