#pragma once

#include "ui/ButtonControl.h"
#include "brask/HasSlots.h"
#include "ui/ListView.h"
#include "ui/TextControlDr.h"
#include "ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

class Rpc;

// The list of the players online ("ui/playerFinder"), the task bar's "Player Finder" task. While
// it is open it follows the server's "PlayerOnline" push (the full list, then additions and
// removals), kept sorted by name. For the selected player it shows the name and offers "message"
// (a private chat room with that player; the finder closes) and "stats" (the player's awards).
class PlayerFinder : public Window, public has_slots {
    VX_PERSISTABLE(PlayerFinder)

public:
    static constexpr const char* definitionName = "ui/playerFinder";

    template <BinderOf<PlayerFinder> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }

    PlayerFinder() = default;
    PlayerFinder(const PlayerFinder& other);

    // Binds the children, disables "message" and "stats", sorts the list and follows its choice.
    bool onRestored() override;
    // Registers the push and subscribes, once while open.
    void onOpenStart() override;
    // Unsubscribes and gives the push up.
    void onCloseStart() override;
    void onCommand(int type, const std::string& commandName) override;

    // Clears the list on a full list, then adds, then removes, in that order.
    void onPlayerOnline(bool full, const std::vector<ChatMemberEntry>& added, const std::vector<int>& removed) override;
    // Refused: the list it would follow is emptied, the push given up, and the player told; the
    // next opening asks again.
    void onSubscribeToPlayerOnlineError(int faultCode, const std::string& faultString) override;
    // The room asked for by "message" was refused, or its reply could not be read: said.
    void onCreateChatRoomError(int faultCode, const std::string& faultString) override;
    void onSelectionChanged(int key);

    // Lists the player, in place of a row the id already has; the name is remembered unless the
    // id has one already.
    void addPlayerRow(int id, const std::string& playerName);

    std::shared_ptr<ListView> players;
    std::shared_ptr<TextControlDr> playername;
    std::shared_ptr<ButtonControl> message;
    std::shared_ptr<ButtonControl> stats;
    bool subscribed = false;

private:
    bool sendCall(const std::shared_ptr<Rpc>& call);
    void subscribe();
    void unsubscribe();
    void hideFinder();
};

} // namespace vx
