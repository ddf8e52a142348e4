/*
 * Gets a player's inventory for one game, from the server or from the local answers of an offline
 * game. Both paths store it in the call before telling the listener, and a server fault is also
 * sent to the error log.
 */
#include "tessera/rpcs/GetPlayerInventoryRpc.h"

#include "tessera/LocalAnswers.h"
#include "tessera/ServerErrorSink.h"
#include "tessera/XmlMembers.h"
#include "tessera/XmlRpcWriter.h"
#include "tessera/rpcs/RpcValues.h"

namespace vx {

GetPlayerInventoryRpc::GetPlayerInventoryRpc(std::shared_ptr<TesseraReceiver> listenerToTell, int playerId, int gameId)
    : Rpc(std::move(listenerToTell)), playerId(playerId), gameId(gameId)
{
}

void GetPlayerInventoryRpc::writeRequest(std::string& out, int reqid)
{
    XmlStruct request;
    addInt(request, "playerId", playerId);
    addInt(request, "gameId", gameId);
    writeMethodCall(out, reqid, "GetPlayerInventory", request);
}

bool GetPlayerInventoryRpc::parseResponse(const std::string& body)
{
    return parseReply(
        body,
        [this](const XmlNode& root) {
            // Started afresh, so cards or points from an earlier reply cannot remain beside the
            // new ones.
            inventory = InventoryRecord{};
            const XmlNode* value = replyValue(root);
            int32_t repliedPlayerId = 0;
            // The reply must carry a player id that reads as a number, but the listener is given
            // the id that was asked for.
            if (!readInventory(value, inventory) || !memberInt(value, "playerId", repliedPlayerId))
                return false;
            tell(listener, &TesseraReceiver::onGetPlayerInventory, playerId, inventory);
            return true;
        },
        [](TesseraReceiver& to, int code, const std::string& text) {
            // Written out in place of faultTo because there are two steps: the listener hears of
            // the fault first, then the log gets its text.
            to.onGetPlayerInventoryError(code, text);
            // Without its inventory the player cannot start the game: worth the server's error log.
            ServerErrorSink::report(
                "src/tessera/rpcs/GetPlayerInventoryRpc.cpp", __LINE__, "GetPlayerInventoryRpc error: " + text);
        });
}

bool GetPlayerInventoryRpc::handleLocally(bool& handled)
{
    handled = false;
    const std::shared_ptr<LocalAnswers> server = LocalAnswers::current();
    // Filled apart from the call's own inventory, which stays untouched if the local server
    // declines to answer.
    InventoryRecord local;
    if (!server || !server->playerInventory(local))
        return true;
    inventory = std::move(local);
    // As the server's reply: the saved decks come with the session, not with this answer.
    inventory.decks.clear();
    tell(listener, &TesseraReceiver::onGetPlayerInventory, playerId, inventory);
    handled = true;
    done = true;
    return true;
}

CallKind GetPlayerInventoryRpc::callKind() const { return CallKind::free(); }

} // namespace vx
