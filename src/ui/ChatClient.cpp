/*
 * Keeps the member list of a chat and turns typed lines into messages for the dispatcher. Joins,
 * leaves and new lists update members first, then call onMembersChanged, while notices to the
 * player go through onSystemLine. runCommand looks up names in the same list to find the recipient
 * of a private message.
 */
#include "ui/ChatClient.h"

#include "brask/Trace.h"
#include "tessera/rpcs/SendChatRpc.h"
#include "ui/ChatCommand.h"
#include "ui/ChatDispatcher.h"
#include "world/services/ClientSession.h"
#include "world/services/PlayerNames.h"

#include <cstdint>
#include <memory>

namespace vx {

ChatClient::~ChatClient()
{
    // The dispatcher may already be gone when a client is destroyed, so it is tested before the
    // client is removed from it.
    if (const auto& dispatcher = ChatDispatcher::instance())
        dispatcher->removeClient(this);
}

void ChatClient::setMembers(const std::vector<ChatMemberEntry>& list)
{
    members.clear();
    for (const ChatMemberEntry& entry : list) {
        PlayerNames::instance()->addNameIfAbsent(static_cast<uint32_t>(entry.id), entry.name);
        // If an id occurs twice in the list, the later name replaces the earlier one.
        members[entry.id] = entry.name;
    }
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
        std::string name;
        // The name must be looked up before the erase, because for other players it comes from the
        // entry being removed.
        if (findMemberName(playerId, name))
            onSystemLine(name + " left");
        members.erase(found);
    }
    // Runs even for an id that was not a member; in that case no line is shown.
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
    const ClientSession& session = *ClientSession::instance();
    // The player's own name comes from the session, even without an entry in members. A session id
    // of 0 never matches, so such lookups go to the list.
    if (session.playerId != 0 && static_cast<uint32_t>(playerId) == session.playerId) {
        name = session.username;
        return true;
    }
    const auto found = members.find(playerId);
    if (found == members.end())
        return false;
    name = found->second;
    return true;
}

bool ChatClient::findMemberId(const std::string& name, int& playerId) const
{
    // The comparison is exact, including case, and the first match wins if two members share a
    // name.
    for (const auto& [id, memberName] : members) {
        if (memberName == name) {
            playerId = id;
            return true;
        }
    }
    return false;
}

void ChatClient::runCommand(const std::string& line, bool teamMode)
{
    ChatCommand command;
    if (!parseChatCommand(line, command)) {
        onSystemLine("invalid command");
        return;
    }
    // A line without a command of its own follows the current mode: team chat if teamMode is set,
    // otherwise everyone.
    if (command.kind == ChatCommand::plain)
        command.kind = teamMode ? ChatCommand::team : ChatCommand::all;

    ChatTarget target = ChatTarget::All;
    int targetId = 0;
    switch (command.kind) {
    case ChatCommand::who:
        printMembers();
        return;
    case ChatCommand::tell:
        // The recipient is checked before the text, so an unknown name is reported even when the
        // message is empty.
        if (!findMemberId(command.target, targetId)) {
            onSystemLine("user " + command.target + " not in chat");
            return;
        }
        target = ChatTarget::Player;
        break;
    case ChatCommand::team:
        target = ChatTarget::Team;
        break;
    default:
        break;
    }
    // An empty message is dropped without a notice.
    if (command.text.empty())
        return;
    const auto& dispatcher = ChatDispatcher::instance();
    if (!dispatcher) {
        Trace::print("chat not sent: no chat dispatcher");
        return;
    }
    // targetId is still 0 here unless the message goes to a single player.
    dispatcher->send(std::make_shared<SendChatRpc>(nullptr, roomId(), static_cast<int>(target), targetId, command.text));
}

} // namespace vx
