#include "brask/ui/ChatDispatcher.h"

#include "brask/Trace.h"
#include "brask/ui/ChatClient.h"

#include <utility>

namespace vx {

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

void ChatDispatcher::addClient(int roomId, ChatClient* client)
{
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
