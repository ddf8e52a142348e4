#pragma once

#include "app/screens/ChatControl.h"
#include "app/screens/LobbySlot.h"
#include "app/screens/MapSelector.h"
#include "app/screens/PaidButtons.h"
#include "ui/ButtonControl.h"
#include "ui/ComboBox.h"
#include "brask/HasSlots.h"
#include "ui/MenuBase.h"
#include "brask/Signal.h"
#include "ui/TextControl.h"
#include "ui/TextControlDr.h"
#include "ui/TextWindowButton.h"
#include "tessera/LobbyPlayerRecord.h"
#include "tessera/MapRecord.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class LobbyListener;
class Rpc;

// The window of a private game before it starts ("ui/lobby/lobby"): a row per player with the
// team and the leader's marker, the map, the game's settings and the lobby's chat. The server owns
// the lobby and pushes its state ("LobbyState") to every member; the leader picks the map and the
// settings and sends them, every player picks a team, and the leader launches the game, after
// which the "LaunchLobby" push brings every member into it.
//
// Opened after the create-lobby dialog reported a lobby:
//
//   Lobby::open(name, chatRoomId, /*leader=*/created, /*coop=*/created && isCoop);
class Lobby : public MenuBase, public has_slots {
    VX_PERSISTABLE(Lobby)

public:
    static constexpr const char* definitionName = "ui/lobby/lobby";
    // What every lobby's settings carry, whatever the map's own figure.
    static constexpr int victoryPointsSent = 25;
    // The selector's heading when the leader's map list was refused or empty.
    static constexpr const char* mapsUnreadText = "The maps could not be read";

    static void bindFields(ObjectBinder<Lobby>& b);

    Lobby() = default;
    // Has the keys and the found children (shared) but neither the registrations nor the
    // listener: those belong to the restored lobby alone.
    Lobby(const Lobby& other);
    ~Lobby() override;

    // Opens the lobby as its openers do: co-operative or not (known before the first push only to
    // the player who created it, whose map list depends on it), led or not, titled "Game: <name>",
    // showing the room's chat; on the game layer unless the opener is itself a dialog. Null,
    // traced, when the definition cannot be restored.
    static std::shared_ptr<Lobby> open(const std::string& lobbyName, int chatRoomId, bool leader, bool coop = false,
        WindowLayer layer = WindowLayer::game);

    // Adds and finds the children, registers "LobbyState" and "LaunchLobby" (the latest restored
    // lobby hears them), connects the map and the combo boxes and starts as a member.
    bool onRestored() override;
    // "sealedDeck" toggles, "quit" and "launch"; everything else goes to the parent.
    void onCommand(int type, const std::string& commandName) override;
    // Gives up the lobby's push registrations.
    void dropPushes() override;

    // Enables what the leader alone may change (in a co-operative lobby the map's settings are
    // fixed, and nobody picks a team) and, for a leader, asks for the map list.
    void setLeader(bool leader);

    void onLobbyState(const MapRecord& map, int victoryPoints, int secondsPerTurn, int overclock, int turnLimit,
        bool sealedDeck, int sealedPackCount, const std::vector<LobbyPlayerRecord>& slots, bool isCoop) override;
    // Drops the pushes, closes the lobby, emits launched and joins the game.
    void onLaunchLobbyPush(int gameId) override;
    // Enables "launch" again, reports the refusal to the server's error log and tells the player.
    void onLaunchLobbyError(int faultCode, const std::string& faultString) override;
    // A launch that failed or never came back, said to the player and logged, whether or not its
    // lobby is still open.
    static void tellLaunchFailed(const std::string& lobbyName, int faultCode, const std::string& faultString);
    // The list becomes the selector's, from its first map (whose settings a leader then sends).
    void onGetMapList(const std::vector<MapRecord>& maps) override;
    // Traced and said in the selector: without maps no settings are sent.
    void onGetMapListError(int faultCode, const std::string& faultString) override;

    // The leader's settings for the current map ("ChangeLobbySettings"), then "launch" updated.
    // Nothing without a current map.
    void sendSettings();
    // The chosen team, ready ("ChangeLobbyPlayerSettings"); nothing for a text that names no team.
    void sendPlayerSettings();
    // "launch" is enabled when launchRefusal has nothing against the current map and no launch
    // of this lobby is under way; otherwise "launchReason" says why it is off, or that the launch
    // is under way.
    void updateLaunchButton();
    // Why this player cannot launch with the map: not the leader, no map chosen, its settings not
    // sent by him, or occupied rows that do not fit it (more players than it takes, fewer teams
    // than it needs, not exactly its players when it requires them). "" when he can.
    std::string launchRefusal(const MapRecord* map) const;
    // The number at the start of the "sealedPacks" choice.
    int selectedPackCount() const;

    // 3600 "1 hour", more "%d hours"; 60 "1 minute", 61 to 3599 "%d minutes"; 1 "1 second",
    // anything else "%d seconds". Whole units, rounded down.
    static std::string formatDuration(int seconds);
    // A number and a word ("2 minutes" 120, "1 hour" 3600); 0 without both or for another word.
    static int parseDuration(const std::string& text);
    // The current choice's text; empty without a combo box or a choice.
    static std::string choiceText(const std::shared_ptr<ComboBox>& combo);

    // The lobby's name, as its opener gave it: what its launch is about.
    std::string lobbyName;
    bool isLeader = false;
    bool sealedDeckOn = false;
    bool isCoop = false;
    // The map whose settings this player sent as leader, last: the server launches with the
    // settings it holds, and holds none from a leader who never sent any.
    std::optional<int32_t> settingsSentFor;
    // The lobby's game was launched (emitted after the lobby closed).
    signal0 launched;

    std::shared_ptr<TextControl> gameName;
    std::shared_ptr<MapSelector> mapSelector;
    std::shared_ptr<TextWindowButton> quit;
    std::shared_ptr<TextWindowButton> launch;
    std::vector<std::shared_ptr<LobbySlot>> slots;

    std::shared_ptr<ComboBox> minutes;
    std::shared_ptr<ComboBox> reserve;
    std::shared_ptr<ComboBox> team;
    std::shared_ptr<ComboBox> turnLimit;
    std::shared_ptr<ComboBox> sealedPacks;
    std::shared_ptr<ButtonControl> sealedDeck;
    std::shared_ptr<ChatControl> chat;
    // Beside "launch": why it is off.
    std::shared_ptr<TextControlDr> launchReason;
    // "launch", bound to this lobby's launch.
    PaidButtons paidLaunch;

private:
    // Hands a call to the application's connection; false, traced, when it cannot go.
    static bool send(const std::shared_ptr<Rpc>& call);
    void registerPushes();

    std::shared_ptr<LobbyListener> listener;
};

} // namespace vx
