#include "brask/ui/ChatClient.h"

#include "brask/ui/ChatDispatcher.h"

namespace vx {

ChatClient::~ChatClient()
{
    if (const auto& dispatcher = ChatDispatcher::instance())
        dispatcher->removeClient(this);
}

void ChatClient::setMembers(const std::vector<ChatMemberEntry>& list)
{
    members.clear();
    for (const ChatMemberEntry& entry : list)
        members[entry.id] = entry.name;
    printMembers();
    onMembersChanged();
}

void ChatClient::onMemberJoined(int playerId, const std::string& name)
{
    members[playerId] = name;
    onSystemLine(name + " joined");
    onMembersChanged();
}

void ChatClient::onMemberLeft(int playerId)
{
    const auto found = members.find(playerId);
    if (found != members.end()) {
        onSystemLine(found->second + " left");
        members.erase(found);
    }
    onMembersChanged();
}

void ChatClient::printMembers()
{
    std::string line = "in chat: ";
    bool first = true;
    for (const auto& [id, name] : members) {
        if (!first)
            line += ", ";
        line += name;
        first = false;
    }
    onSystemLine(line);
}

bool ChatClient::findMemberName(int playerId, std::string& name) const
{
    const auto found = members.find(playerId);
    if (found == members.end())
        return false;
    name = found->second;
    return true;
}

bool ChatClient::findMemberId(const std::string& name, int& playerId) const
{
    for (const auto& [id, memberName] : members) {
        if (memberName == name) {
            playerId = id;
            return true;
        }
    }
    return false;
}

} // namespace vx
