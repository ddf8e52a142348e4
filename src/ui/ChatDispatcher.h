#pragma once

#include "brask/HasSlots.h"
#include "brask/Signal.h"
#include "tessera/TesseraReceiver.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class ChatClient;
class Rpc;
class TesseraConductor;

// Routes the chat pushes of the server to the view registered for each room, sends the chat's
// calls over the connection it was given, and joins its rooms again after a reconnection. One
// instance, made at start-up and installed with setInstance; before that there is none, and
// views that register do so only when it exists. Main thread only.
class ChatDispatcher : public TesseraReceiver, public has_slots {
public:
    // The conductor is held weakly: it holds the dispatcher through its push registrations.
    explicit ChatDispatcher(std::shared_ptr<TesseraConductor> conductor = {});

    // The process's dispatcher; empty before start-up has made it.
    static const std::shared_ptr<ChatDispatcher>& instance();
    static void setInstance(std::shared_ptr<ChatDispatcher> dispatcher);

    // Registers "ReceiveChat" and "ChatDelta" for this dispatcher; dropPushes gives them up.
    void registerPushes(TesseraConductor& conductor);
    // Sends a chat call without waiting; false, with a trace line, without a connection.
    bool send(std::shared_ptr<Rpc> call);
    // The connection it was given still exists.
    bool hasConnection() const { return !conductor_.expired(); }

    // Registers the client for the room: it leaves any earlier room, and the room's earlier
    // client is replaced.
    void addClient(int roomId, ChatClient* client);
    // Removes every room entry that points to the client.
    void removeClient(const ChatClient* client);
    // The room's client; null when none is registered.
    ChatClient* findClient(int roomId) const;
    const std::map<int, ChatClient*>& rooms() const { return rooms_; }

    // Joins every registered room again, in ascending room id.
    void rejoinRooms();
    // Runs rejoinRooms on every emission of the connection manager's reconnected signal, for as
    // long as the dispatcher lives.
    static void connectRejoinRooms(ChatDispatcher& dispatcher, signal0& reconnected);

    // A message for a room without a registered view is dropped.
    void onReceiveChat(int roomId, int playerId, ChatTarget target, const std::string& message) override;
    // Member list changes; of an add or remove list only the first entry counts.
    void onChatDelta(int roomId, ChatDeltaKind type, const std::vector<ChatMemberEntry>& members) override;

private:
    static std::shared_ptr<ChatDispatcher>& slot();

    std::weak_ptr<TesseraConductor> conductor_;
    std::map<int, ChatClient*> rooms_;
};

} // namespace vx
