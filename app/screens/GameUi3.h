#pragma once

#include "app/screens/BriefingState.h"
#include "app/screens/Briefing.h"
#include "app/screens/CardTray.h"
#include "app/screens/GameInfo.h"
#include "app/screens/GameOver.h"
#include "app/screens/GameStart.h"
#include "app/screens/GameUiMode.h"
#include "app/screens/GoldClock.h"
#include "app/screens/InputPrompt.h"
#include "app/screens/OrderMenu.h"
#include "app/screens/PlayersControl.h"
#include "app/screens/Purchase.h"
#include "app/screens/ReplayGame.h"
#include "app/screens/UnitDetails2.h"
#include "app/screens/UnitOrdersMenu.h"
#include "ui/ChatClient.h"
#include "brask/HasSlots.h"
#include "ui/LogControl.h"
#include "ui/TextControl.h"
#include "ui/TextWindowButton.h"
#include "ui/Window.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class Unit;

// The client's one root screen: every panel of a game in progress, switched as a whole between
// eight modes, plus references to the menu background and the mission dialog. It never moves on
// by itself: the application, the game-state flow and the input handlers call it. Restored from
// "ui/main/ui.bp2"; a definition that lacks one of its seventeen panels is refused.
class GameUi3 : public Window, public has_slots {
    VX_PERSISTABLE(GameUi3)

public:
    static constexpr const char* definitionFile = "ui/main/ui.bp2";
    // The smallest screen the panels are laid out to fit side by side; the main window keeps it.
    static constexpr int smallestWidth = 640;
    static constexpr int smallestHeight = 480;

    static void bindFields(ObjectBinder<GameUi3>& b);

    GameUi3() = default;

    // A screen restored from "ui/main/ui.bp2" (a document of the definitions); false, with a trace
    // line, when the file cannot be opened or the screen cannot be restored from it.
    static bool load(std::shared_ptr<GameUi3>& out);

    // Splits a prompt at its first '&' after any leading spaces into its two lines.
    static void splitPrompt(const std::string& text, std::string& first, std::string& second);

    // --- Modes, background, briefing, loading screen ---

    // Leaves the current mode, then shows and hides the panels for the new one.
    void setMode(GameUiMode newMode);
    GameUiMode currentMode() const { return mode; }
    // Closes the current background and keeps the given one (may be empty) for Menus mode.
    void setBackground(const std::shared_ptr<Window>& window);
    // Lays the screen out above a strip of that height along the bottom edge (0 for none), so that
    // its bottom panels stand on what is docked there instead of under it.
    void keepBottomStrip(int32_t height);
    // Replaces the mission dialog reference; the previous dialog is let go of, not closed.
    void setMissionDialog(const std::shared_ptr<Window>& dialog) { missionDialog = dialog; }
    void openBriefing();
    void minimizeBriefing();
    void hideBriefing();
    // Loading mode, put on screen at once before the caller's long work.
    void showLoadingScreen();
    // The game log as the chat room view of the open game; empty without a log.
    std::shared_ptr<ChatClient> logChatView() const { return log; }

    // --- In-game services ---

    void pushPrompt(const std::string& text);
    void popPrompt();
    // Takes the newest prompt with that text out, wherever it stands; the newest left is shown.
    void removePrompt(const std::string& text);
    void showGameEvent(const std::string& text);
    // A new players panel with one control per id, in order.
    void loadPlayersWindow(const std::vector<int32_t>& ids);
    void closePlayersWindow();
    // The open game was surrendered: the purchase menu closes and the order menu's buttons follow
    // the rules at once.
    void onSurrendered();
    // Gold and cards of the viewed player (the logged-in one unless a replay or debug view shows
    // another), from the edit state.
    void updatePlayerInfo();
    // The victory points of every player's team, with the team number for teams of several.
    void updatePlayerRanks();
    // Fills the unit panels (and, for an own unit that sells units, the purchase menu).
    void selectUnit(const Unit& unit);
    void showUnitPanels(bool shown, bool withOrders);
    // World points the player acts on besides the selected unit (the hexes a bought unit may be
    // placed on), empty when there are none: where a window stands over one of them, the camera
    // moves them into sight (bringIntoSight).
    void keepInSight(std::vector<Vector3> points);
    void fillPurchaseMenu(const std::vector<std::string>& names);
    // The card tray's pick: starts the card's input.
    void onCardChosen(const std::string& cardName, int slot);

    // --- Window ---

    void onCommand(int type, const std::string& childName) override;
    // Lays the panels out for the screen's size (arrangePanels) as well as by their anchors.
    bool layout(const Vector2i& screenSize, const platform::Rect& parentRect) override;
    // Keeps the panels clear of the purchase window as it opens and closes (standClearOfPurchase).
    bool update(float seconds, const platform::Rect& parentRect) override;
    // Adds the panels to the tree, hides those that start hidden and connects the card tray;
    // false, naming the key, when a panel is missing.
    bool onRestored() override;

    BriefingState briefingState = BriefingState::Hidden;
    std::deque<std::string> prompts;

    std::shared_ptr<OrderMenu> orderMenu;
    std::shared_ptr<CardTray> cardTray;
    std::shared_ptr<UnitOrdersMenu> unitOrders;
    std::shared_ptr<UnitDetails2> unitDetails;
    std::shared_ptr<Purchase> purchaseMenu;
    std::shared_ptr<PlayersControl> players;
    std::shared_ptr<GoldClock> goldClock;
    std::shared_ptr<GameInfo> info;
    std::shared_ptr<LogControl> log;
    std::shared_ptr<InputPrompt> inputPrompt;
    std::shared_ptr<GameStart> waitingToStart;
    std::shared_ptr<Window> loading;
    std::shared_ptr<GameOver> gameOver;
    std::shared_ptr<Window> background;
    std::shared_ptr<TextControl> gameEventText;
    std::shared_ptr<Briefing> briefing;
    std::shared_ptr<TextWindowButton> briefingBtn;
    std::shared_ptr<Window> help;
    std::shared_ptr<Window> missionDialog;
    std::shared_ptr<ReplayGame> replayGame;

    // A replay is being watched: EditTurn shows the replay controls instead of the order menu.
    bool replayMode = false;
    // Chat room of the open game; 0 or less without one.
    int32_t chatRoomId = 0;

private:
    // Before the first setMode: a value for which no leaving step runs.
    static constexpr GameUiMode noMode = static_cast<GameUiMode>(-1);

    // Where the panels stand by their definitions, before a small screen moves them.
    struct HomeAnchors {
        int32_t orderMenuBottom = 0;
        int32_t replayBottom = 0;
        int32_t unitDetailsLeft = 0;
        int32_t unitDetailsBottom = 0;
        int32_t unitOrdersLeft = 0;
        int32_t unitOrdersBottom = 0;
        int32_t infoOffset = 0;
        int32_t purchaseLeft = 0;
        int32_t purchaseBottom = 0;
    };

    // On a small screen the panels would meet: the bottom-right column stands on the card tray,
    // the unit panels go beside the players column, the map's banner moves left of the gold and
    // the purchase window stays on screen clear of the order menu, the gold and the banner. On a
    // large one each stays where its definition puts it.
    void arrangePanels();
    // Where the unit panels would stand over the selected unit, they take another of their places
    // (under the players column, beside it, beside the order menu) that leaves it in sight.
    void keepSelectedUnitInSight(const platform::Rect& playersColumn, const platform::Rect& tray);
    // The selected unit's point on the screen, relative to its top-left corner; false when no unit's
    // panels show or the unit cannot be seen.
    bool selectedUnitOnScreen(Vector2i& at) const;
    // While the purchase window is open, a panel it would meet (the players column, the unit panels:
    // a small screen has no room for them beside it) stands aside, hidden, and shows again once the
    // purchase window closes or leaves it room. A panel shown or hidden meanwhile by its own rule is
    // that rule's again.
    void standClearOfPurchase();
    // Once asked (a unit selected, hexes to place on, a new screen size) and no Buy list open:
    // where a window or the screen's edge hides the selected unit or a point kept in sight, with
    // the ring round it, the camera moves over the ground to the nearest position that shows them
    // all, or as many as it can.
    void bringIntoSight();
    void showPanel(Window* panel, bool shown);
    void leaveMode(GameUiMode leaving);
    void enterMode(GameUiMode entering);
    // The bound panels, in the order the tree takes them.
    std::vector<std::shared_ptr<Window>> boundPanelsInTreeOrder() const;

    GameUiMode mode = noMode;
    HomeAnchors home;
    std::vector<std::weak_ptr<Window>> asideForPurchase_;
    // The Buy list opened for a selected seller, until it is seen gone: a purchase window still
    // closing from the screen's start-up or a mode change sets nothing aside.
    bool purchaseOpened_ = false;
    std::vector<Vector3> keptInSight_;
    // The seller's panels, aside while a bought unit is placed.
    std::vector<Window*> asideForPlacing_;
    // The players column, aside while the selected unit's panels stand where it stood.
    bool playersAsideForUnit_ = false;
    bool sightDue_ = false;
    Vector2i laidOutFor_{0, 0};
};

} // namespace vx
