/*
 * Asks for a game's pushes by its id and keeps the int of the reply before telling it to the
 * listener. The local path makes no request and reports 0.
 */
#include "tessera/rpcs/SubscribeToGameRpc.h"

#include "tessera/XmlInt.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

SubscribeToGameRpc::SubscribeToGameRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int gameId)
    : Rpc(std::move(listenerToTell)), gameId(gameId)
{
}

void SubscribeToGameRpc::writeRequest(std::string& out, int reqid)
{
    writeMethodCall(out, reqid, "SubscribeToGame", XmlInt(gameId));
}

bool SubscribeToGameRpc::parseResponse(const std::string& body)
{
    return parseReply(body, readIntReply(value, listener, &TesseraReceiver::onSubscribeToGame),
        faultTo(&TesseraReceiver::onSubscribeToGameError));
}

// Answers in every case, without asking for a current LocalAnswers as SubmitOrdersRpc does.
bool SubscribeToGameRpc::handleLocally(bool& handled)
{
    // Resets what an earlier reply may have left, so the listener is told 0.
    value = 0;
    tell(listener, &TesseraReceiver::onSubscribeToGame, value);
    handled = true;
    done = true;
    return true;
}

CallKind SubscribeToGameRpc::callKind() const { return CallKind::free(); }

} // namespace vx
