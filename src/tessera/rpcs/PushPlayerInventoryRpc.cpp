/*
 * Writes a PushPlayerInventory call without parameters and turns its reply into a bare success or
 * a fault for the listener.
 */
#include "tessera/rpcs/PushPlayerInventoryRpc.h"

#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

PushPlayerInventoryRpc::PushPlayerInventoryRpc(std::shared_ptr<TesseraReceiver> listenerToTell)
    : Rpc(std::move(listenerToTell))
{
}

void PushPlayerInventoryRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "PushPlayerInventory", noParams());
}

bool PushPlayerInventoryRpc::parseResponse(const std::string& body)
{
    // The reader from reportOnly ignores the parsed root, so no inventory is taken from this
    // reply.
    return parseReply<echoed>(body, reportOnly(listener, &TesseraReceiver::onPushPlayerInventory),
        faultTo(&TesseraReceiver::onPushPlayerInventoryError));
}

CallKind PushPlayerInventoryRpc::callKind() const { return CallKind::free(); }

} // namespace vx
