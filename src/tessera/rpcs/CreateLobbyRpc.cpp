/*
 * Sends a lobby's name and co-op flag as one XML-RPC struct and reads back the chat room and co-op
 * flag the server reports. writeRequest uses the constructor's values; parseResponse stores the
 * answer in the call, then passes it to the listener.
 */
#include "tessera/rpcs/CreateLobbyRpc.h"

#include "tessera/XmlMembers.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

CreateLobbyRpc::CreateLobbyRpc(std::shared_ptr<TesseraReceiver> listenerToTell, const std::string& name, bool coop)
    : Rpc(std::move(listenerToTell)), name(name), coop(coop)
{
}

void CreateLobbyRpc::writeRequest(std::string& out, int reqid)
{
    XmlStruct request;
    addString(request, "name", name);
    addBool(request, "coop", coop);
    writeMethodCall(out, reqid, "CreateLobby", request);
}

bool CreateLobbyRpc::parseResponse(const std::string& body)
{
    return parseReply<echoed>(
        body,
        [this](const XmlNode& root) {
            const XmlNode* value = replyValue(root);
            // The reply's flag goes into isCoop, so coop keeps what was asked for.
            if (!(memberInt(value, "chatRoomId", chatRoomId) && memberBool(value, "isCoop", isCoop)))
                return false;
            tell(listener, &TesseraReceiver::onCreateLobby, chatRoomId, isCoop);
            return true;
        },
        faultTo(&TesseraReceiver::onCreateLobbyError));
}

CallKind CreateLobbyRpc::callKind() const { return CallKind::free(); }

} // namespace vx
