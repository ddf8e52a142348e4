#pragma once

#include "tessera/TesseraReceiver.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class ChatClient;

// Routes the chat pushes of the server to the view registered for each room. One instance,
// made at start-up and installed with setInstance; before that there is none, and views that
// register do so only when it exists. Main thread only.
class ChatDispatcher : public TesseraReceiver {
public:
    // The process's dispatcher; empty before start-up has made it.
    static const std::shared_ptr<ChatDispatcher>& instance();
    static void setInstance(std::shared_ptr<ChatDispatcher> dispatcher);

    // Registers the client for the room, in place of the room's earlier client.
    void addClient(int roomId, ChatClient* client);
    // Removes every room entry that points to the client.
    void removeClient(const ChatClient* client);
    // The room's client; null when none is registered.
    ChatClient* findClient(int roomId) const;
    const std::map<int, ChatClient*>& rooms() const { return rooms_; }

    // A message for a room without a registered view is dropped.
    void onReceiveChat(int roomId, int playerId, ChatTarget target, const std::string& message) override;
    // Member list changes; of an add or remove list only the first entry counts.
    void onChatDelta(int roomId, ChatDeltaKind type, const std::vector<ChatMemberEntry>& members) override;

private:
    static std::shared_ptr<ChatDispatcher>& slot();

    std::map<int, ChatClient*> rooms_;
};

} // namespace vx
