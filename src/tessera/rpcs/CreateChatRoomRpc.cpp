/*
 * Asks for a chat room with the given members and reads an integer from the reply, where calls
 * that use reportOnly pass on just the outcome.
 */
#include "tessera/rpcs/CreateChatRoomRpc.h"

#include "tessera/XmlArray.h"
#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

CreateChatRoomRpc::CreateChatRoomRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const std::vector<int>& members)
    : Rpc(std::move(listenerToTell)), members(members)
{
}

void CreateChatRoomRpc::writeRequest(std::string& out, int reqid)
{
    // The array itself is the call's one parameter, with no struct around it, and holds the ids in
    // the order of members.
    XmlArray ids;
    for (const int id : members)
        ids.add(std::make_unique<XmlInt>(id));
    writeMethodCall(out, reqid, "CreateChatRoom", ids);
}

bool CreateChatRoomRpc::parseResponse(const std::string& body)
{
    return parseReply<echoed>(body, readIntReply(roomId, listener, &TesseraReceiver::onCreateChatRoom),
        faultTo(&TesseraReceiver::onCreateChatRoomError));
}

CallKind CreateChatRoomRpc::callKind() const { return CallKind::free(); }

} // namespace vx
