#pragma once

// An offline game on the bundled "outpost" map in the running client on the screen bench (local
// mode, no server), driven as a player drives it: the first turn's deck submitted from the deck
// page, purchases from the unit panel placed by a click on the map, panels that no shipped screen
// names opened from their test definitions. One game at a time, like the bench.
//
//   OfflineOutpost game;
//   ASSERT_TRUE(game.start()) << game.bench.trace();
//   ASSERT_NO_FATAL_FAILURE(game.submitTheDeck()); // turn 2 is being edited

#include "PanelFixtures.h"
#include "app/LocalServerReset.h"
#include "app/LocalServer.h"
#include "app/SessionRecords.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/screens/CurrentDeckDlg.h"
#include "app/screens/UnitPanel.h"
#include "game/HexTerrain.h"
#include "ui/WindowOpening.h"
#include "support/MissionDialogs.h"
#include "support/ScreenBench.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/Player.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx::test {

class OfflineOutpost {
public:
    OfflineOutpost() = default;
    OfflineOutpost(const OfflineOutpost&) = delete;
    OfflineOutpost& operator=(const OfflineOutpost&) = delete;
    ~OfflineOutpost() { stop(); }

    // The client up in local mode with the panels' definitions, the game started, its title
    // dialog closed and its first turn on the deck page.
    bool start()
    {
        return open() && startGame() && closeMissionDialogs() == 1
            && bench.stepUntil([&] { return state() == ClientState::EditDeck; }, 400, 0.1f);
    }
    // The client up in local mode with the panels' definitions and the local server on its
    // connection, no game yet.
    bool open()
    {
        ScreenBench::Options options;
        options.mode = BenchMode::Local;
        options.extraMembers = panelMembers();
        if (!bench.start(options))
            return false;
        started = true;
        local().attach(std::dynamic_pointer_cast<SocketConductor>(bench.app().conductor));
        return true;
    }
    // Another game on the map in the running client, up to its title dialog (or, without one, the
    // deck page).
    bool startGame()
    {
        LocalServer& server = local();
        server.setupSeedSource = [] { return 23u; };
        return server.startMap("outpost") && bench.stepUntil(
            [&] { return state() == ClientState::MissionDialogOpen || state() == ClientState::EditDeck; }, 400, 0.1f);
    }
    void stop()
    {
        if (!started)
            return;
        started = false;
        bench.stop();
        resetLocalServer();
        setCurrentMap(nullptr);
    }

    // Closes the mission dialogs on screen with their "close" buttons, as the player does; how many.
    int closeMissionDialogs() { return vx::test::closeMissionDialogs(bench); }

    ClientState state() { return bench.app().clientState(); }
    static int32_t turn() { return GameContext::instance()->turnNumber; }
    static LocalServer& local() { return *LocalServer::instance(); }
    static HexState& edit() { return *GameContext::instance()->editState; }
    static Player& me() { return *edit().findPlayer(GameFlowState::localPlayerId()); }
    // The slot of the card in the player's hand (its place in the deck); -1 when he has none.
    static int32_t slotOf(const std::string& code)
    {
        for (const auto& card : me().cards)
            if (card.code == code)
                return card.slot;
        return -1;
    }
    // The orders the local server was given for the turn.
    static std::string ordersOf(int32_t t) { return local().turns.at(static_cast<size_t>(t - 1)).orders; }

    // Turn 1 as a newcomer without a login plays it: the deck page offers the saved decks, which
    // hold the bundled collection's one deck; it is chosen and submitted from the page. Then the
    // playback of turn 1 until turn 2 is edited, with the deck in the hand.
    void submitTheDeck()
    {
        ASSERT_TRUE(bench.stepUntil([&] { return bench.isShown("deckSelector/deckSlot0/select"); }, 100))
            << bench.trace();
        ASSERT_TRUE(press("deckSelector/deckSlot0/select")) << bench.trace();
        ASSERT_TRUE(bench.stepUntil([&] { return !bench.shown<CurrentDeckDlg>().empty(); }, 100)) << bench.trace();
        const std::vector<std::string> deck = bench.shown<CurrentDeckDlg>().front()->deckSlots();
        ASSERT_EQ(deck, SessionRecords::instance()->inventory.decks.at(0).cards);
        ASSERT_TRUE(press("currentDeckDlg/submit")) << bench.trace();
        EXPECT_TRUE(bench.messageDialogs().empty()) << "a deck with cards goes without a question";
        waitForTurn(2);
        EXPECT_NE(ordersOf(1).find("SetDeckOrder"), std::string::npos) << ordersOf(1);
        ASSERT_EQ(me().cards.size(), deck.size());
        for (const auto& card : me().cards)
            EXPECT_EQ(card.code, deck.at(static_cast<size_t>(card.slot)));
    }
    void waitForTurn(int32_t t)
    {
        // The mission dialogs the turn's playback opens hold it until the player closes them.
        ASSERT_TRUE(stepClosingMissionDialogs(
            bench, [&] { return turn() == t && state() == ClientState::EditTurn; }, 600, 0.1f, 6))
            << "turn " << turn() << "\n" << bench.trace();
        // The camera settles over the headquarters.
        bench.step(30, 0.1f);
    }

    // ScreenBench::click; on a miss the failure names the window in the way.
    bool press(const std::string& path)
    {
        if (bench.click(path))
            return true;
        const auto over = WindowManager::instance()->mouseOver();
        ADD_FAILURE() << "cannot click " << path << ": the pointer is over "
                      << (over ? over->name + " (" + over->getClassName() + ")" : std::string("nothing"));
        return false;
    }
    // A click (left unless told) on the hex of the map as the player makes it: the pointer there, then the press
    // through the input-handler stack (the window manager's handler passes it on to the game).
    void clickHex(const HexCoord& hex, int32_t press = InputEvent::leftDown)
    {
        const Vector2i p = pixelOf(hex);
        bench.moveTo(p.x, p.y);
        InputHandlerStack::instance()->dispatch({press, p.x, p.y, 0});
        InputHandlerStack::instance()->processPending();
        bench.frame();
    }
    static Vector2i pixelOf(const HexCoord& hex)
    {
        const auto terrain = std::dynamic_pointer_cast<HexTerrain>(World::instance()->terrain);
        if (!terrain || !currentCamera)
            return {-1, -1};
        const Vector2 c = terrain->transform.hexToWorld(hex);
        const Vector3 ndc = currentCamera->project({c.x, 0.0f, c.y});
        return {static_cast<int>((ndc.x + 1.0f) * 0.5f * 1024.0f), static_cast<int>((1.0f - ndc.y) * 0.5f * 768.0f)};
    }
    // On screen, clear of the windows and free of units.
    static bool openHex(const HexCoord& hex)
    {
        const Vector2i p = pixelOf(hex);
        if (p.x < 40 || p.y < 60 || p.x > 1024 - 40 || p.y > 768 - 140)
            return false;
        std::shared_ptr<Window> over;
        if (WindowManager::instance()->root()->hitTest(p, over))
            return false;
        for (const auto& unit : edit().units)
            if (unit->position == hex)
                return false;
        return currentMap()->hexes.contains(hex);
    }
    template <class T>
    static std::shared_ptr<T> topHandler()
    {
        InputHandlerStack::instance()->processPending();
        return std::dynamic_pointer_cast<T>(InputHandlerStack::instance()->handlers().back());
    }
    // A panel from its test definition ("topBar"), on the dialog layer over the game.
    template <class T>
    std::shared_ptr<T> openPanel(const std::string& name)
    {
        auto panel = openDialog<T>("ui/" + name, WindowScope::session());
        EXPECT_TRUE(panel) << bench.trace();
        bench.step(2);
        return panel;
    }
    // Buys the kind from the unit panel's unit through its menu and places it on the first open
    // hex of the allowed ones; the bought unit.
    std::shared_ptr<Unit> buyAndPlace(UnitPanel& panel, const std::string& kind)
    {
        if (!press("unitPanel/buy") || !panel.menuOpen) {
            ADD_FAILURE() << "the menu did not open";
            return nullptr;
        }
        bench.step(2);
        if (!press("unitPanel/menu/" + kind)) {
            ADD_FAILURE() << "no item " << kind;
            return nullptr;
        }
        const auto placing = topHandler<PlaceUnitHandler>();
        if (!placing) {
            ADD_FAILURE() << "no placement\n" << bench.trace();
            return nullptr;
        }
        for (const HexCoord& hex : placing->allowed.hexes) {
            if (!openHex(hex))
                continue;
            clickHex(hex);
            if (placing->placed)
                return placing->unit;
        }
        ADD_FAILURE() << "no open hex to place on";
        return nullptr;
    }

    ScreenBench bench;

private:
    bool started = false;
};

} // namespace vx::test
