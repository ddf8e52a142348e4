/*
 * Keeps one table from room id to view and uses it in two ways: incoming chat pushes are looked up
 * in it and handed to the room's view, and after a reconnection its ids decide which rooms are
 * joined again. Outgoing calls share one path that borrows the connection for the length of a
 * call. The table holds plain pointers and owns no view, so a view must be removed before it is
 * destroyed, or the next push for its room would reach a dead object.
 */
#include "ui/ChatDispatcher.h"

#include "brask/Trace.h"
#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/ChatDeltaPush.h"
#include "tessera/rpcs/JoinChatRpc.h"
#include "tessera/rpcs/ReceiveChatPush.h"
#include "ui/ChatClient.h"

#include <utility>

namespace vx {

ChatDispatcher::ChatDispatcher(std::shared_ptr<TesseraConductor> conductor) : conductor_(std::move(conductor)) {}

std::shared_ptr<ChatDispatcher>& ChatDispatcher::slot()
{
    // Function-local: chat views are made (and their prototypes dropped) during static
    // initialisation, before any namespace-scope pointer would be guaranteed to exist.
    static std::shared_ptr<ChatDispatcher> dispatcher;
    return dispatcher;
}

const std::shared_ptr<ChatDispatcher>& ChatDispatcher::instance()
{
    return slot();
}

void ChatDispatcher::setInstance(std::shared_ptr<ChatDispatcher> dispatcher)
{
    slot() = std::move(dispatcher);
}

void ChatDispatcher::registerPushes(TesseraConductor& conductor)
{
    // The conductor records each registration's id with the receiver.
    conductor.registerPush(std::make_shared<ReceiveChatPush>(shared_from_this()));
    // shared_from_this needs a shared_ptr that already owns the dispatcher, so registration cannot
    // be done from the constructor.
    conductor.registerPush(std::make_shared<ChatDeltaPush>(shared_from_this()));
}

bool ChatDispatcher::send(std::shared_ptr<Rpc> call)
{
    // The locked pointer keeps the conductor alive until its send returns, even if its other
    // owners let go meanwhile.
    const std::shared_ptr<TesseraConductor> conductor = conductor_.lock();
    if (!conductor) {
        Trace::print("chat call not sent: no connection");
        return false;
    }
    return conductor->send(std::move(call), false);
}

void ChatDispatcher::addClient(int roomId, ChatClient* client)
{
    // Removing first keeps a client in at most one room: one moved from room 3 to room 7 leaves
    // only the entry for 7.
    removeClient(client);
    rooms_[roomId] = client;
}

void ChatDispatcher::removeClient(const ChatClient* client)
{
    std::erase_if(rooms_, [client](const auto& entry) { return entry.second == client; });
}

ChatClient* ChatDispatcher::findClient(int roomId) const
{
    const auto found = rooms_.find(roomId);
    return found == rooms_.end() ? nullptr : found->second;
}

void ChatDispatcher::rejoinRooms()
{
    // The ids first: nothing a send sets off may change the table under the walk.
    std::vector<int> roomIds;
    for (const auto& entry : rooms_)
        roomIds.push_back(entry.first);
    for (const int roomId : roomIds) {
        Trace::print("re-entering chat room %d on reconnect", roomId);
        // The result is ignored, so a room whose join could not be sent does not stop the rooms
        // after it.
        send(std::make_shared<JoinChatRpc>(nullptr, roomId));
    }
}

void ChatDispatcher::connectRejoinRooms(ChatDispatcher& dispatcher, signal0& reconnected)
{
    reconnected.connect(&dispatcher, &ChatDispatcher::rejoinRooms);
}

void ChatDispatcher::onReceiveChat(int roomId, int playerId, ChatTarget target, const std::string& message)
{
    if (ChatClient* client = findClient(roomId))
        client->onChatMessage(playerId, target, message);
}

void ChatDispatcher::onChatDelta(int roomId, ChatDeltaKind type, const std::vector<ChatMemberEntry>& members)
{
    ChatClient* client = findClient(roomId);
    if (!client)
        return;
    // An empty State list is still passed on and leaves the room without members, while an empty
    // add or remove list must be skipped, because front() needs an element.
    switch (type) {
    case ChatDeltaKind::State:
        Trace::print("setting chat state player count: %d", static_cast<int>(members.size()));
        client->setMembers(members);
        break;
    case ChatDeltaKind::AddPlayer:
        if (!members.empty()) {
            Trace::print("adding player %s to chat", members.front().name.c_str());
            client->onMemberJoined(members.front().id, members.front().name);
        }
        break;
    case ChatDeltaKind::RemovePlayer:
        if (!members.empty()) {
            Trace::print("removing player %s from chat", members.front().name.c_str());
            client->onMemberLeft(members.front().id);
        }
        break;
    }
}

} // namespace vx
