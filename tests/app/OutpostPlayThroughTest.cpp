// "--map outpost" played through as a player plays it, from the program's first frame to the
// game-over window and back out: the client started as main starts it, driven only by the pointer
// and the keys, with frames on the manual clock.
#include "OfflinePlayThroughFixture.h"
#include "OwnPathBlocking.h"

#include "app/GameApp.h"
#include "app/LocalServer.h"
#include "app/game/GameFlowState.h"
#include "app/game/GamePicker.h"
#include "app/game/MoveInputHandler.h"
#include "app/game/OrderInputHandler.h"
#include "app/game/PlaceUnitHandler.h"
#include "app/game/TargetInputHandler.h"
#include "app/game/TurnEditing.h"
#include "app/game/UndoStack.h"
#include "app/screens/UndoDialog.h"
#include "app/screens/AwardsDlg.h"
#include "app/screens/CardTray.h"
#include "app/screens/CurrentDeckDlg.h"
#include "app/screens/GameOver.h"
#include "app/screens/GameUi3.h"
#include "app/screens/PlayerControl.h"
#include "app/screens/PlayersControl.h"
#include "app/screens/Login.h"
#include "app/screens/Purchase.h"
#include "app/screens/UnitMenu2.h"
#include "brask/Camera.h"
#include "brask/io/DocumentText.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/Device.h"
#include "graphics/Texture.h"
#include "platform/headless/HeadlessGraphicsDevice.h"
#include "support/HexPixel.h"
#include "support/PlatformGuard.h"
#include "ui/Control.h"
#include "ui/MenuStack.h"
#include "ui/ScreenRect.h"
#include "ui/TextButton.h"
#include "ui/TextControl.h"
#include "ui/WindowManager.h"
#include "world/HexMap.h"
#include "world/HexRegion.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"
#include "world/services/PlayerNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vx::test {
namespace {

class OutpostPlayThroughTest : public OfflinePlayThroughFixture<> {
protected:
    // The program on the map, its window shown, up to the map's title dialog.
    void startOutpost()
    {
        ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
        player.showWindow();
        ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("outpost"); })) << trace();
    }
    // The title dialog closed and the deck page's saved deck chosen and submitted: turn 2 edited.
    void playTheDeckTurn()
    {
        ASSERT_TRUE(player.click("outpost/close")) << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("deckSelector/deckSlot0/select"); })) << trace();
        ASSERT_TRUE(player.click("deckSelector/deckSlot0/select")) << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("currentDeckDlg/submit"); })) << trace();
        ASSERT_TRUE(player.click("currentDeckDlg/submit")) << ClientPlayer::under();
        waitForTurn(2);
    }
    // The turn's playback watched, its mission dialogs closed by their buttons, until the turn is
    // edited (or the game is over).
    void waitForTurn(int t)
    {
        ASSERT_TRUE(player.passUntil(
            [&] {
                for (const char* dialog : {"outpostContact", "outpostFirstKill", "outpostGoldMine", "outpostTaken"})
                    if (ClientPlayer::isShown(dialog) && player.click(std::string(dialog) + "/close"))
                        closedDialogs.emplace_back(dialog);
                return state() == ClientState::GameOver || (turn() == t && state() == ClientState::EditTurn);
            },
            3000))
            << "turn " << turn() << " " << clientStateName(state()) << "\n" << trace();
    }

    // The mission dialogs waitForTurn closed, in order.
    std::vector<std::string> closedDialogs;

    // The cheapest unit bought at the headquarters and placed on the first open hex offered: the
    // unit, null when a step failed.
    std::shared_ptr<Unit> buyAndPlace()
    {
        const std::shared_ptr<PlaceUnitHandler> placing = buyCheapestAtHeadquarters(player);
        if (!placing)
            return nullptr;
        for (const HexCoord& hex : placing->allowed.hexes)
            if (!placing->placed && edit().canInsertUnit(hex, *placing->unit, 0) && clickHex(hex))
                player.passes(2);
        return placing->placed ? placing->unit : nullptr;
    }
    // Ctrl held, the key pressed and let go, Ctrl let go.
    void pressWithCtrl(uint8_t key)
    {
        constexpr uint8_t leftCtrl = 0x1D;
        ClientPlayer::keyboard().press(leftCtrl);
        player.pass();
        player.press(key);
        ClientPlayer::keyboard().release(leftCtrl);
        player.pass();
    }
    static constexpr uint8_t keyZ = 0x2C;
    static constexpr uint8_t keyY = 0x15;
    // What an undo or redo would change of the turn: the player's units, gold and orders, and the
    // undo history.
    static std::string turnAsItStands()
    {
        size_t units = 0;
        for (const auto& unit : edit().units)
            units += unit->playerId == GameFlowState::localPlayerId() ? 1 : 0;
        const UndoStack& history = *UndoStack::instance();
        return "units " + std::to_string(units) + ", gold " + std::to_string(me().gold) + ", orders " +
               std::to_string(GameFlowState::instance()->pendingOrders.size()) + ", undo " +
               std::to_string(history.undoCount()) + ", redo " + std::to_string(history.redoCount());
    }
    // The order menu's Undo clicked: the undo dialog shows.
    bool openUndoDialog()
    {
        return player.click("gameUi/orderMenu/undo") &&
               player.passUntil([&] { return ClientPlayer::isShown("undoDialog/redo"); }, 20);
    }

    static HexState& edit() { return *GameContext::instance()->editState; }
    template <class T>
    static std::shared_ptr<T> topHandler()
    {
        return topInputHandler<T>();
    }
    static Player& me() { return *edit().findPlayer(GameFlowState::localPlayerId()); }
    static std::shared_ptr<Unit> headquarters()
    {
        std::shared_ptr<Unit> hq;
        edit().findUnit(me().hqId, hq);
        return hq;
    }
    // A click on the hex (left unless told) where no window lies over it; false when it is out of sight or covered.
    bool clickHex(const HexCoord& hex, int button = 0) { return test::clickHex(player, hex, button); }

    // The game menu opened by Escape.
    bool openGameMenu()
    {
        player.press(1);
        return player.passUntil([&] { return ClientPlayer::isShown("inGameMenu/resume"); }, 20);
    }
    static bool enabled(const std::string& path)
    {
        const auto control = ClientPlayer::find<Control>(path);
        return control && control->enabled;
    }
    // The game menu's Surrender asks first; Cancel leaves the game as it was.
    // Outpost started, the deck turn played, surrendered by the order menu and submitted: the
    // game-over window shows DEFEAT.
    void surrenderToTheGameOver()
    {
        ASSERT_NO_FATAL_FAILURE(startOutpost());
        ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
        ASSERT_TRUE(player.click("gameUi/orderMenu/surrender")) << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 20));
        ASSERT_TRUE(player.click("okCancelMessageDialog/ok")) << ClientPlayer::under();
        ASSERT_TRUE(player.passes(3));
        ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
        ASSERT_NO_FATAL_FAILURE(waitForTurn(3));
        ASSERT_EQ(state(), ClientState::GameOver) << trace();
        ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("gameUi/gameOver/exit"); })) << trace();
        ASSERT_TRUE(ClientPlayer::isShown("gameUi/gameOver/defeat"));
    }
    void surrenderAskedAndCancelled()
    {
        ASSERT_TRUE(openGameMenu()) << "no game menu in " << clientStateName(state());
        ASSERT_TRUE(enabled("inGameMenu/surrender")) << clientStateName(state());
        ASSERT_TRUE(player.click("inGameMenu/surrender")) << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("okCancelMessageDialog/cancel"); }, 20));
        EXPECT_FALSE(ClientPlayer::isShown("inGameMenu")) << "the menu under the question";
        EXPECT_EQ(ClientPlayer::text("okCancelMessageDialog/text"), "Are you sure you want to surrender?");
        ASSERT_TRUE(player.click("okCancelMessageDialog/cancel")) << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("okCancelMessageDialog"); }, 20));
        EXPECT_FALSE(GameFlowState::instance()->surrenderPending);
    }
    // Out of the game on the login page, which takes its clicks; no key opens the game menu there.
    void expectTheLoginPage()
    {
        ASSERT_TRUE(player.passes(5));
        EXPECT_EQ(state(), ClientState::Menu);
        const auto& pages = MenuStack::instance()->pages();
        ASSERT_FALSE(pages.empty()) << "an empty screen";
        const auto login = std::dynamic_pointer_cast<Login>(pages.back());
        ASSERT_TRUE(login && login->isShownInTree()) << "an empty screen: " << pages.back()->name;
        for (const auto& page : pages)
            EXPECT_EQ(std::dynamic_pointer_cast<CurrentDeckDlg>(page), nullptr) << "the deck page left behind";
        player.press(1);
        ASSERT_TRUE(player.passes(3));
        EXPECT_FALSE(ClientPlayer::isShown("inGameMenu")) << "a game menu without a game";
        ASSERT_TRUE(player.click("login/exit")) << ClientPlayer::under();
        EXPECT_FALSE(player.passes(3)) << "the program ends its loop";
    }
};

// The deck page's prompt names the buttons the player meets, by the captions he reads: the
// selector's Cancel, then the page's Submit deck. Followed as it says, the turn is played.
TEST_F(OutpostPlayThroughTest, TheDeckPromptNamesTheButtonsOnScreenAndFollowedPlaysTheTurn)
{
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_TRUE(player.click("outpost/close")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("deckSelector/cancel"); })) << trace();
    const auto& prompts = GameFlowState::instance()->rootScreen->prompts;
    ASSERT_FALSE(prompts.empty());
    const std::string prompt = prompts.back();
    const auto caption = [](const std::string& path) {
        const auto button = ClientPlayer::find<TextButton>(path);
        return button ? button->text : std::string();
    };
    const std::string cancel = caption("deckSelector/cancel");
    ASSERT_FALSE(cancel.empty());
    ASSERT_NE(prompt.find(cancel), std::string::npos) << prompt;
    ASSERT_TRUE(player.click("deckSelector/cancel")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("currentDeckDlg/submit"); })) << trace();
    const std::string submit = caption("currentDeckDlg/submit");
    ASSERT_FALSE(submit.empty());
    // Every "submit" of the prompt is the button's caption, as the player reads it.
    for (size_t at = 0; (at = prompt.find("ubmit", at)) != std::string::npos; ++at)
        EXPECT_EQ(prompt.compare(at - 1, submit.size(), submit), 0) << prompt;
    ASSERT_TRUE(player.click("currentDeckDlg/submit")) << ClientPlayer::under();
    waitForTurn(2);
}

TEST_F(OutpostPlayThroughTest, FromTheFirstFrameToTheGameOverWindowAndOut)
{
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    // The game cut short to six turns, as its first state says, so that it ends soon.
    HexState first;
    ASSERT_TRUE(DocumentText::read(LocalServer::instance()->turns.at(0).fullState, first));
    first.turnLimit = 6;
    LocalServer::instance()->turns[0].fullState = DocumentText::write(first);
    // The start-up looks for no file the game does not ship.
    EXPECT_EQ(trace().find("file not found for defined object"), std::string::npos) << trace();

    // The title dialog closed; on the deck page the saved deck chosen, modified in the builder
    // (its last card taken out, then saved) and submitted: the hand is the modified deck.
    ASSERT_TRUE(player.click("outpost/close")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("deckSelector/deckSlot0/select"); })) << trace();
    ASSERT_TRUE(player.click("deckSelector/deckSlot0/select")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("currentDeckDlg/modify"); })) << trace();
    const auto deckPage = ClientPlayer::find<CurrentDeckDlg>("currentDeckDlg");
    ASSERT_TRUE(deckPage && deckPage->cardPanel);
    std::vector<std::string> deck = deckPage->cardPanel->getCardNames();
    ASSERT_FALSE(deck.empty() || deck.back().empty()) << "a full saved deck";
    // Each card of the row, the pointer on it, shown large clear of the page's buttons and on the
    // screen; the buttons are still under the pointer at their middles.
    const platform::Rect& screen = ScreenRect::instance()->rect();
    const auto text = [](const platform::Rect& r) {
        return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
               std::to_string(r.bottom) + ")";
    };
    for (const auto& slot : deckPage->cardPanel->slots) {
        SCOPED_TRACE(slot->name);
        const platform::Rect& s = slot->absoluteRect;
        player.moveTo(screen.left + (s.left + s.right) / 2, screen.top + (s.top + s.bottom) / 2);
        ASSERT_TRUE(player.passes(2));
        const auto& detail = deckPage->cardPanel->card;
        ASSERT_TRUE(detail && detail->isShownInTree()) << ClientPlayer::under();
        const platform::Rect& d = detail->absoluteRect;
        EXPECT_TRUE(d.left >= 0 && d.top >= 0 && d.right <= screen.width() && d.bottom <= screen.height()) << text(d);
        for (const char* name : {"chooseDeck", "modify", "submit", "surrender", "back"}) {
            const auto button = ClientPlayer::find(std::string("currentDeckDlg/") + name);
            ASSERT_TRUE(button && button->isShownInTree()) << name;
            const platform::Rect& b = button->absoluteRect;
            EXPECT_TRUE(d.right <= b.left || b.right <= d.left || d.bottom <= b.top || b.bottom <= d.top)
                << "the detail " << text(d) << " covers " << name << " " << text(b);
            EXPECT_TRUE(ClientPlayer::windowAt((b.left + b.right) / 2, (b.top + b.bottom) / 2) == button)
                << ClientPlayer::atMiddleOf(std::string("currentDeckDlg/") + name);
        }
    }
    // "Choose deck" clicked from a card: the selector opens, and its deck brings the page back.
    ASSERT_TRUE(player.click("currentDeckDlg/chooseDeck")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("deckSelector/deckSlot0/select"); }, 20)) << trace();
    ASSERT_TRUE(player.click("deckSelector/deckSlot0/select")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("currentDeckDlg/modify"); }, 20)) << trace();
    EXPECT_EQ(deckPage->cardPanel->getCardNames(), deck);
    ASSERT_TRUE(player.click("currentDeckDlg/modify")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("deckBuilderConstructed/deck"); }, 20)) << trace();
    const std::string left = deck.back();
    const std::string lastSlot = "deckBuilderConstructed/deck/card" + std::to_string(deck.size() - 1);
    ASSERT_TRUE(player.click(lastSlot)) << ClientPlayer::under();
    ASSERT_TRUE(player.click("deckBuilderConstructed/save")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("deckBuilderConstructed"); }, 20)) << trace();
    deck.back().clear();
    EXPECT_EQ(deckPage->cardPanel->getCardNames(), deck) << "the page shows the modified deck";
    ASSERT_TRUE(player.click("currentDeckDlg/submit")) << ClientPlayer::under();
    ASSERT_NO_FATAL_FAILURE(waitForTurn(2));
    EXPECT_TRUE(ClientPlayer::isShown("gameUi/orderMenu/submit"));
    const std::vector<std::string> hand = GameFlowState::instance()->rootScreen->cardTray->getCardNames();
    EXPECT_EQ(std::count(hand.begin(), hand.end(), left), std::count(deck.begin(), deck.end(), left))
        << left << " taken out of the deck is not in the hand";
    EXPECT_EQ(std::count_if(hand.begin(), hand.end(), [](const std::string& card) { return !card.empty(); }),
              std::count_if(deck.begin(), deck.end(), [](const std::string& card) { return !card.empty(); }));

    // Each panel of the players names its player: his own too, though nobody logged in.
    const auto& players = GameFlowState::instance()->rootScreen->players;
    ASSERT_TRUE(players);
    ASSERT_EQ(players->entries.size(), 2u);
    std::vector<std::string> names;
    for (const auto& [name, panel] : players->entries) {
        ASSERT_TRUE(panel && panel->playername && panel->isShownInTree());
        names.push_back(panel->playername->text);
    }
    EXPECT_EQ(names, (std::vector<std::string>{LocalServer::offlinePlayerName, PlayerNames::cpuName(0)}));

    // The turn is announced, and the announcement goes after a while.
    EXPECT_TRUE(ClientPlayer::isShown("gameUi/gameEventText"));
    EXPECT_EQ(ClientPlayer::text("gameUi/gameEventText"), "Entering Turn 1");
    EXPECT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("gameUi/gameEventText"); }, 150))
        << "still up after 15 s: " << ClientPlayer::text("gameUi/gameEventText");

    // Help: our own text, closed by its button, by "Help" again and by Escape.
    ASSERT_TRUE(player.click("gameUi/orderMenu/help")) << ClientPlayer::under();
    ASSERT_TRUE(player.passes(10));
    ASSERT_TRUE(ClientPlayer::isShown("gameUi/helpPanel"));
    const std::string help = ClientPlayer::text("gameUi/helpPanel/helpText");
    for (const char* subject : {"Submit", "Camera", "Escape", "turn"})
        EXPECT_NE(help.find(subject), std::string::npos) << subject << " in:\n" << help;
    ASSERT_TRUE(player.click("gameUi/helpPanel/helpClose")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("gameUi/helpPanel"); }, 20)) << "its button closes it";
    ASSERT_TRUE(player.click("gameUi/orderMenu/help")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("gameUi/helpPanel"); }, 20));
    ASSERT_TRUE(player.click("gameUi/orderMenu/help")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("gameUi/helpPanel"); }, 20)) << "Help again closes it";
    ASSERT_TRUE(player.click("gameUi/orderMenu/help")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("gameUi/helpPanel"); }, 20));
    player.press(1);
    ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("gameUi/helpPanel"); }, 20)) << "Escape closes it";

    // Escape with no order in progress: the in-game menu, and "Resume" back to the game.
    player.press(1);
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("inGameMenu/resume"); }, 20)) << "no in-game menu";
    for (const char* button : {"inGameMenu/surrender", "inGameMenu/exit"})
        EXPECT_TRUE(ClientPlayer::isShown(button)) << button;
    ASSERT_TRUE(player.click("inGameMenu/resume")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("inGameMenu"); }, 20));

    // A unit bought at the headquarters and placed beside it; then "undo all" takes it back.
    const int32_t gold = me().gold;
    ASSERT_TRUE(headquarters());
    ASSERT_TRUE(clickHex(headquarters()->position)) << "the headquarters in sight";
    const auto purchase = GameFlowState::instance()->rootScreen->purchaseMenu;
    ASSERT_TRUE(purchase && player.passUntil([&] { return purchase->isShownInTree(); }, 20)) << trace();
    std::shared_ptr<UnitMenuItem2> cheapest;
    for (const auto& item : purchase->menu->getItems())
        if (!cheapest || item->costValue < cheapest->costValue)
            cheapest = item;
    ASSERT_TRUE(cheapest && cheapest->costValue <= gold);
    ASSERT_TRUE(player.click(cheapest)) << ClientPlayer::under();
    std::shared_ptr<PlaceUnitHandler> placing;
    ASSERT_TRUE(player.passUntil([&] { return (placing = topHandler<PlaceUnitHandler>()) != nullptr; }, 10)) << trace();
    bool placed = false;
    for (const HexCoord& hex : placing->allowed.hexes)
        if (!placed && edit().canInsertUnit(hex, *placing->unit, 0) && clickHex(hex))
            placed = placing->placed;
    ASSERT_TRUE(placed) << trace();
    EXPECT_EQ(me().gold, gold - cheapest->costValue);

    // The new unit selected by a click, its destination set by a right click, set again, and
    // cleared by a right click on the unit itself.
    const std::shared_ptr<Unit> bought = placing->unit;
    ASSERT_TRUE(player.passes(3));
    ASSERT_TRUE(clickHex(bought->position)) << "the bought unit in sight";
    ASSERT_TRUE(player.passUntil([&] { return topHandler<MoveInputHandler>() != nullptr; }, 10)) << trace();
    std::vector<HexCoord> destinations;
    for (const auto& [hex, contents] : currentMap()->hexes)
        if (HexCoord::distance(hex, bought->position) == 2 && edit().canInsertUnit(hex, *bought, 0) &&
            screenPixelOfHex(hex))
            destinations.push_back(hex);
    ASSERT_GE(destinations.size(), 2u);
    for (const HexCoord& destination : {destinations[0], destinations[1]}) {
        ASSERT_TRUE(clickHex(destination, 1)) << destination.x << ", " << destination.y;
        const std::vector<HexCoord> path = bought->getPath();
        ASSERT_FALSE(path.empty()) << trace();
        EXPECT_EQ(path.back(), destination);
        EXPECT_EQ(HexCoord::distance(path.front(), bought->position), 1);
        if (destination == destinations[1]) {
            EXPECT_EQ(std::find(path.begin(), path.end(), destinations[0]), path.end()) << "no leg by the first one";
        }
    }
    ASSERT_TRUE(clickHex(bought->position, 1));
    EXPECT_TRUE(bought->getPath().empty()) << "a right click on the unit clears its path";

    // A priority target: "Target" in the unit's orders, then a click on a unit of the computer's
    // or a neutral one in sight.
    ASSERT_TRUE(player.click("gameUi/unitOrders/target")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return topHandler<TargetInputHandler>() != nullptr; }, 10)) << trace();
    int32_t targeted = 0;
    for (const auto& unit : edit().units)
        if (!targeted && unit && (edit().isOtherPlayersUnit(unit->id, me().id) || edit().isNeutralUnit(unit->id)) &&
            clickHex(unit->position))
            targeted = unit->id;
    ASSERT_NE(targeted, 0) << "no unit to target in sight";
    ASSERT_TRUE(player.passUntil([&] { return topHandler<MoveInputHandler>() != nullptr; }, 10)) << trace();
    EXPECT_EQ(bought->target, targeted);
    player.press(1);
    ASSERT_TRUE(player.passUntil([&] { return topHandler<MoveInputHandler>() == nullptr; }, 10));

    // A card played from the hand: the barrage on a hex in sight, paid for in gold.
    const auto& tray = GameFlowState::instance()->rootScreen->cardTray;
    const std::vector<std::string> cards = tray->getCardNames();
    const auto barrage = std::find(cards.begin(), cards.end(), "barrage");
    ASSERT_NE(barrage, cards.end()) << "the deck's barrage in the hand";
    const int32_t goldBeforeCard = me().gold;
    const size_t recordsBeforeCard = UndoStack::instance()->undoCount();
    ASSERT_TRUE(player.click(tray->slots[static_cast<size_t>(barrage - cards.begin())])) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return topHandler<OrderInputHandler>() != nullptr; }, 10)) << trace();
    for (const auto& [hex, contents] : currentMap()->hexes)
        if (topHandler<OrderInputHandler>() && edit().canPlayerSeeHex(me().id, hex) &&
            HexCoord::distance(hex, headquarters()->position) >= 3 && clickHex(hex))
            player.passes(2);
    ASSERT_EQ(topHandler<OrderInputHandler>(), nullptr) << "the barrage found no hex to shell\n" << trace();
    EXPECT_LT(me().gold, goldBeforeCard) << "the card is paid for";
    EXPECT_EQ(UndoStack::instance()->undoCount(), recordsBeforeCard + 1);

    // Undo takes the card back alone; "undo all" then takes back the rest, the purchase too.
    ASSERT_TRUE(player.click("gameUi/orderMenu/undo")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("undoDialog/undo"); }, 20));
    ASSERT_TRUE(player.click("undoDialog/undo")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return me().gold == goldBeforeCard; }, 20)) << "undo gives the card's gold back";
    EXPECT_EQ(UndoStack::instance()->undoCount(), recordsBeforeCard);
    EXPECT_EQ(bought->target, targeted) << "and nothing else";
    ASSERT_TRUE(player.click("undoDialog/undoAll")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return me().gold == gold; }, 20)) << "undo all gives the gold back";

    // Submitted turn after turn from the order menu, the pointer resting on "Submit".
    for (int guardCount = 0; guardCount < 40 && state() != ClientState::GameOver; ++guardCount) {
        const int t = turn();
        // The pointer rests on "Submit" from the turn before: the click lands on it all the same.
        ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << "turn " << t << ": " << ClientPlayer::under();
        EXPECT_TRUE(player.passUntil([&] { return state() != ClientState::EditTurn; }, 10))
            << "turn " << t << ": the click on Submit was not taken; " << ClientPlayer::under();
        ASSERT_NO_FATAL_FAILURE(waitForTurn(t + 1));
    }
    ASSERT_EQ(state(), ClientState::GameOver) << trace();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("gameUi/gameOver"); })) << trace();
    // Every row of the results names its player; each cause stands after its label.
    const auto results = ClientPlayer::find<GameOver>("gameUi/gameOver");
    ASSERT_TRUE(results && results->playerList);
    ASSERT_EQ(results->playerList->getRows().size(), 2u);
    std::vector<std::string> rowNames;
    for (const ListRow& row : results->playerList->getRows())
        rowNames.push_back(row.cells.at(0).text);
    std::sort(rowNames.begin(), rowNames.end());
    EXPECT_EQ(rowNames, (std::vector<std::string>{PlayerNames::cpuName(0), LocalServer::offlinePlayerName}));
    EXPECT_EQ(ClientPlayer::text("gameUi/gameOver/endCauseLabel"), "Game ended by:");
    EXPECT_EQ(ClientPlayer::text("gameUi/gameOver/winCauseLabel"), "Winner decided by:");

    // Out of the game: the player lands where he can start again or quit.
    ASSERT_TRUE(player.click("gameUi/gameOver/exit")) << ClientPlayer::under();
    ASSERT_TRUE(player.passes(5));
    const auto& pages = MenuStack::instance()->pages();
    ASSERT_FALSE(pages.empty()) << "no page to go on from";
    EXPECT_TRUE(std::dynamic_pointer_cast<Login>(pages.back()));
    ASSERT_TRUE(player.click("login/exit")) << ClientPlayer::under();
    EXPECT_FALSE(player.passes(3)) << "the program ends its loop";
}

TEST_F(OutpostPlayThroughTest, SubmitTakesAClickFromAPointerThatRestedThroughTheTurnChange)
{
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
    for (const int t : {2, 3}) {
        // Not moved since the click before: the order menu went away for the playback and came back.
        ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << "turn " << t << ": " << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return state() != ClientState::EditTurn; }, 10))
            << "turn " << t << ": the click went past Submit; " << ClientPlayer::under();
        ASSERT_NO_FATAL_FAILURE(waitForTurn(t + 1));
    }
}

// While the help shows, the keys are its own as a dialog's are: none moves, zooms or turns the
// map behind it (nor does holding one); closed by Escape, it gives them back to the game.
TEST_F(OutpostPlayThroughTest, TheHelpHoldsTheKeysWhileItShowsAndGivesThemBackOnceClosed)
{
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
    ASSERT_TRUE(currentCamera && TurnEditing::terrain());
    // The camera, the grid, the units and the map view as the player sees them.
    const auto seen = [] {
        const Vector3& at = currentCamera->position();
        char text[160];
        std::snprintf(text, sizeof text, "camera (%.2f, %.2f, %.2f), grid %d, units hidden %d, map view %d",
            static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
            TurnEditing::terrain()->gridVisible, World::instance()->gameObjectsHidden,
            !WindowManager::instance()->uiVisible);
        return std::string(text);
    };
    // The turn's opening flight over.
    std::string before = seen();
    ASSERT_TRUE(player.passUntil([&] { return std::exchange(before, seen()) == before; }, 300)) << before;
    ASSERT_TRUE(player.click("gameUi/orderMenu/help")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("gameUi/helpPanel"); }, 20));
    before = seen();
    constexpr uint8_t keyW = 0x11, keyA = 0x1E, space = 0x39, keyG = 0x22, plus = 0x0D, minus = 0x0C, keyM = 0x32,
                      keyT = 0x14, keyV = 0x2F;
    const std::pair<const char*, uint8_t> keys[] = {{"W", keyW}, {"A", keyA}, {"Space", space}, {"G", keyG},
        {"+", plus}, {"-", minus}, {"M", keyM}, {"T", keyT}, {"V", keyV}};
    for (const auto& [name, key] : keys) {
        // Held for a while, then let go.
        ClientPlayer::keyboard().press(key);
        ASSERT_TRUE(player.passes(8));
        EXPECT_EQ(seen(), before) << name << " held with the help open";
        ClientPlayer::keyboard().release(key);
        ASSERT_TRUE(player.passes(8));
        EXPECT_EQ(seen(), before) << name << " with the help open";
        EXPECT_TRUE(ClientPlayer::isShown("gameUi/helpPanel")) << name;
    }
    player.press(1);
    ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("gameUi/helpPanel"); }, 20)) << "Escape closes it";
    EXPECT_FALSE(ClientPlayer::isShown("inGameMenu")) << "Escape went past the help";

    // Closed: G turns the grid, W held moves the camera.
    const bool grid = TurnEditing::terrain()->gridVisible;
    player.press(keyG);
    ASSERT_TRUE(player.passes(2));
    EXPECT_NE(TurnEditing::terrain()->gridVisible, grid);
    const std::string still = seen();
    ClientPlayer::keyboard().press(keyW);
    ASSERT_TRUE(player.passes(8));
    ClientPlayer::keyboard().release(keyW);
    ASSERT_TRUE(player.passes(2));
    EXPECT_NE(seen(), still) << "W held moves the camera";
}

// The wheel is held as the keys are: turned over the help or over the game menu, or beside them
// over the map, it zooms nothing; with neither up it zooms the map.
TEST_F(OutpostPlayThroughTest, TheWheelIsHeldByTheHelpAndTheGameMenuAsTheKeysAre)
{
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
    ASSERT_TRUE(currentCamera);
    const auto height = [] { return currentCamera->position().y; };
    // The turn's opening flight over.
    float before = height();
    ASSERT_TRUE(player.passUntil([&] { return std::exchange(before, height()) == height(); }, 300));
    const platform::Rect& screen = ScreenRect::instance()->rect();
    const auto pointAt = [&](const std::string& path) {
        const platform::Rect& r = ClientPlayer::find(path)->absoluteRect;
        player.moveTo(screen.left + (r.left + r.right) / 2, screen.top + (r.top + r.bottom) / 2);
    };
    const auto turnTheWheel = [&](int amount) {
        const float was = height();
        for (int notch = 0; notch < 3; ++notch) {
            ClientPlayer::mouse().turnWheel(amount);
            if (!player.passes(2))
                return false;
        }
        return height() != was;
    };

    struct Case {
        const char* over;
        std::function<bool()> open;
        const char* window;
        const char* close;
    };
    const Case cases[] = {
        {"the help", [&] { return player.click("gameUi/orderMenu/help"); }, "gameUi/helpPanel", "gameUi/helpPanel/helpClose"},
        {"the game menu", [&] { return openGameMenu(); }, "inGameMenu", "inGameMenu/resume"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.over);
        ASSERT_TRUE(c.open()) << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown(c.window); }, 20));
        pointAt(c.window);
        EXPECT_FALSE(turnTheWheel(-1200)) << "zoomed out through " << c.over << ": " << ClientPlayer::under();
        EXPECT_FALSE(turnTheWheel(1200)) << "zoomed in through " << c.over;
        // Beside it, over the map.
        player.moveTo(screen.left + 40, screen.top + 200);
        EXPECT_FALSE(turnTheWheel(-1200)) << "zoomed beside " << c.over << ": " << ClientPlayer::under();
        EXPECT_TRUE(ClientPlayer::isShown(c.window));
        ASSERT_TRUE(player.click(c.close)) << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown(c.window); }, 20));
    }

    // Neither up: the wheel zooms.
    player.moveTo(screen.left + screen.width() / 2, screen.top + 200);
    EXPECT_TRUE(turnTheWheel(1200) || turnTheWheel(-1200)) << ClientPlayer::under();
}

TEST_F(OutpostPlayThroughTest, ExitInTheMiddleOfTheGameLandsOnTheLoginPageWhichQuits)
{
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
    ASSERT_TRUE(player.click("gameUi/orderMenu/exit")) << ClientPlayer::under();
    ASSERT_TRUE(player.passes(5));
    EXPECT_EQ(state(), ClientState::Menu);
    const auto& pages = MenuStack::instance()->pages();
    ASSERT_FALSE(pages.empty()) << "an empty screen";
    const auto login = std::dynamic_pointer_cast<Login>(pages.back());
    ASSERT_TRUE(login && login->isShownInTree()) << pages.back()->name;
    EXPECT_FALSE(ClientPlayer::isShown("gameUi/gameEventText")) << ClientPlayer::text("gameUi/gameEventText");
    ASSERT_TRUE(player.click("login/exit")) << ClientPlayer::under();
    EXPECT_FALSE(player.passes(3)) << "the program ends its loop";
    EXPECT_EQ(run.client->finish(), 0);
}

// What the game's world drew goes with the game: the gold a headquarters earned in the last
// playback, still rising over the map when the game-over window comes, is not drawn on the login
// page that Exit leads to, not even in its first frame.
TEST_F(OutpostPlayThroughTest, NothingTheWorldDrewIsDrawnOnTheLoginPageAfterExit)
{
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
    ASSERT_TRUE(openGameMenu());
    ASSERT_TRUE(player.click("inGameMenu/surrender")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 20));
    ASSERT_TRUE(player.click("okCancelMessageDialog/ok")) << ClientPlayer::under();
    ASSERT_TRUE(player.passes(3));
    ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
    // The gold rising in the last playback.
    const auto risingGold = [] {
        std::shared_ptr<TextControl> found;
        for (const auto& child : WindowManager::instance()->root()->getChildren())
            if (const auto text = std::dynamic_pointer_cast<TextControl>(child);
                text && text->isShownInTree() && text->name == "showGold")
                found = text;
        return found;
    };
    std::shared_ptr<TextControl> gold;
    ASSERT_TRUE(player.passUntil(
        [&] {
            if (!gold || !gold->isShownInTree())
                gold = risingGold();
            return ClientPlayer::isShown("gameUi/gameOver/exit") && gold && gold->isShownInTree();
        },
        600))
        << clientStateName(state()) << (gold ? " " + gold->text : std::string(" no gold rose")) << "\n" << trace();
    ASSERT_EQ(state(), ClientState::GameOver);
    std::shared_ptr<Texture> picture;
    ASSERT_TRUE(gold->getTexture(picture) && picture && picture->texture()) << gold->text;
    const std::shared_ptr<platform::DeviceTexture> goldTexture = picture->texture();
    const std::string goldText = gold->text;

    auto& record = dynamic_cast<platform::HeadlessGraphicsDevice&>(*Device::instance()->device()).state();
    // The pointer onto Exit, then the click: the login page's first frame is the one after it.
    const platform::Rect& r = ClientPlayer::find("gameUi/gameOver/exit")->absoluteRect;
    const platform::Rect& screen = ScreenRect::instance()->rect();
    player.moveTo(screen.left + (r.left + r.right) / 2, screen.top + (r.top + r.bottom) / 2);
    ClientPlayer::mouse().setButton(0, true);
    ASSERT_TRUE(player.pass());
    ClientPlayer::mouse().setButton(0, false);
    ASSERT_TRUE(player.pass());
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE("login page frame " + std::to_string(frame));
        record.draws.clear();
        record.texts.clear();
        ASSERT_TRUE(player.pass());
        ASSERT_EQ(state(), ClientState::Menu);
        ASSERT_TRUE(ClientPlayer::isShown("login"));
        for (const platform::HeadlessTextDraw& text : record.texts)
            EXPECT_NE(text.text, goldText) << "the gold drawn again";
        int drawn = 0;
        for (const platform::HeadlessDraw& draw : record.draws)
            if (draw.effect)
                for (const auto& [name, bound] : draw.effect->textures)
                    drawn += bound == goldTexture ? 1 : 0;
        EXPECT_EQ(drawn, 0) << "\"" << goldText << "\" drawn over the login page";
    }
}

// The game menu (Escape) from each state of an offline game: Resume goes back to it, Surrender
// asks first (and is not offered once the game is over), Exit game leaves for the login page. A
// dialog on screen takes the keys: Escape on the map's title dialog opens nothing over it.
TEST_F(OutpostPlayThroughTest, TheGameMenuFromEveryStateLandsOnAPageThePlayerCanUse)
{
    // The title dialog, then the deck page under the game menu.
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    for (const uint8_t key : {uint8_t{1}, uint8_t{57}, uint8_t{28}}) {
        player.press(key);
        ASSERT_TRUE(player.passes(3));
        EXPECT_FALSE(ClientPlayer::isShown("inGameMenu")) << "key " << int{key} << " reached the game";
        EXPECT_TRUE(ClientPlayer::isShown("outpost")) << "key " << int{key};
    }
    ASSERT_TRUE(player.click("outpost/close")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("deckSelector/deckSlot0/select"); })) << trace();
    ASSERT_TRUE(player.click("deckSelector/deckSlot0/select")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("currentDeckDlg/submit"); })) << trace();
    ASSERT_EQ(state(), ClientState::EditDeck);
    ASSERT_TRUE(openGameMenu());
    ASSERT_TRUE(player.click("inGameMenu/resume")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("inGameMenu"); }, 20));
    EXPECT_TRUE(ClientPlayer::isShown("currentDeckDlg/submit"));
    ASSERT_NO_FATAL_FAILURE(surrenderAskedAndCancelled());
    EXPECT_TRUE(ClientPlayer::isShown("currentDeckDlg/submit"));
    ASSERT_TRUE(openGameMenu());
    ASSERT_TRUE(player.click("inGameMenu/exit")) << ClientPlayer::under();
    ASSERT_NO_FATAL_FAILURE(expectTheLoginPage());

    // Turn editing: surrendered from the game menu, then the game is over and has nothing left to
    // surrender.
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
    ASSERT_NO_FATAL_FAILURE(surrenderAskedAndCancelled());
    ASSERT_TRUE(openGameMenu());
    ASSERT_TRUE(player.click("inGameMenu/surrender")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 20));
    ASSERT_TRUE(player.click("okCancelMessageDialog/ok")) << ClientPlayer::under();
    ASSERT_TRUE(player.passes(3));
    EXPECT_FALSE(enabled("gameUi/orderMenu/surrender")) << "the order menu's surrender goes the same way";
    ASSERT_TRUE(openGameMenu());
    EXPECT_FALSE(enabled("inGameMenu/surrender")) << "surrendered twice";
    ASSERT_TRUE(player.click("inGameMenu/resume")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("inGameMenu"); }, 20));
    EXPECT_EQ(state(), ClientState::EditTurn);
    ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
    // The game menu opened while the last turn is processed goes with the game, at its game-over
    // window: a click where its Exit game was does nothing.
    ASSERT_TRUE(player.passUntil([&] { return state() != ClientState::EditTurn; }, 10));
    ASSERT_TRUE(openGameMenu());
    const platform::Rect exit = ClientPlayer::find("inGameMenu/exit")->absoluteRect;
    ASSERT_NO_FATAL_FAILURE(waitForTurn(3));
    ASSERT_EQ(state(), ClientState::GameOver) << "the surrender ends the game";
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("gameUi/gameOver"); })) << trace();
    EXPECT_FALSE(ClientPlayer::isShown("inGameMenu")) << "the game menu outlived its game";
    const platform::Rect& screen = ScreenRect::instance()->rect();
    player.clickAt(screen.left + (exit.left + exit.right) / 2, screen.top + (exit.top + exit.bottom) / 2);
    ASSERT_TRUE(player.passes(3));
    EXPECT_EQ(state(), ClientState::GameOver);
    ASSERT_TRUE(openGameMenu());
    EXPECT_FALSE(enabled("inGameMenu/surrender")) << "a game over is surrendered";
    player.click("inGameMenu/surrender");
    ASSERT_TRUE(player.passes(3));
    EXPECT_FALSE(ClientPlayer::isShown("okCancelMessageDialog"));
    EXPECT_TRUE(ClientPlayer::isShown("inGameMenu/exit"));
    ASSERT_TRUE(player.click("inGameMenu/exit")) << ClientPlayer::under();
    ASSERT_NO_FATAL_FAILURE(expectTheLoginPage());

    // The playback: the menu opened while the turn is processed stays over the playback.
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
    for (const char* choice : {"resume", "surrender", "exit"}) {
        SCOPED_TRACE(choice);
        const int t = turn();
        ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return state() != ClientState::EditTurn; }, 10));
        ASSERT_EQ(state(), ClientState::Processing);
        ASSERT_TRUE(openGameMenu());
        ASSERT_TRUE(player.passUntil([&] { return state() == ClientState::Playback; }, 100)) << trace();
        ASSERT_TRUE(ClientPlayer::isShown("inGameMenu/exit"));
        const std::string chosen = choice;
        if (chosen == "exit") {
            ASSERT_TRUE(player.click("inGameMenu/exit")) << ClientPlayer::under();
            ASSERT_NO_FATAL_FAILURE(expectTheLoginPage());
        } else if (chosen == "surrender") {
            ASSERT_TRUE(player.click("inGameMenu/surrender")) << ClientPlayer::under();
            ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("okCancelMessageDialog/cancel"); }, 20));
            ASSERT_TRUE(player.click("okCancelMessageDialog/cancel")) << ClientPlayer::under();
            ASSERT_NO_FATAL_FAILURE(waitForTurn(t + 1));
        } else {
            ASSERT_TRUE(player.click("inGameMenu/resume")) << ClientPlayer::under();
            ASSERT_NO_FATAL_FAILURE(waitForTurn(t + 1));
        }
    }
}

// After a surrender in turn editing nothing that can no longer matter is offered: a unit being
// given its path when the surrender is chosen lets go, and no unit of the player's, clicked on the
// map afterwards, takes orders, a path or a prompt asking for one; the banner says the game is
// surrendered throughout. Surrendered by Escape and the game menu, as by the order menu.
TEST_F(OutpostPlayThroughTest, AfterASurrenderNoUnitTakesOrdersAndTheBannerSaysSo)
{
    const std::string moving = "Right click on hex to set destination";
    const auto prompt = [] { return ClientPlayer::text("gameUi/inputPrompt/prompt"); };
    for (const bool byTheGameMenu : {true, false}) {
        SCOPED_TRACE(byTheGameMenu ? "Escape, the game menu's Surrender" : "the order menu's Surrender");
        ASSERT_NO_FATAL_FAILURE(startOutpost());
        ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
        ASSERT_EQ(state(), ClientState::EditTurn);
        // A unit bought at the headquarters and placed: selected, its path asked for.
        const std::shared_ptr<PlaceUnitHandler> placing = buyCheapestAtHeadquarters(player);
        ASSERT_TRUE(placing) << ClientPlayer::under();
        for (const HexCoord& hex : placing->allowed.hexes) {
            if (!placing->placed && edit().canInsertUnit(hex, *placing->unit, 0) && clickHex(hex)) {
                ASSERT_TRUE(player.passes(2));
            }
        }
        ASSERT_TRUE(placing->placed) << "no unit placed";
        ASSERT_TRUE(player.passes(3));
        std::vector<std::shared_ptr<Unit>> mine;
        for (const auto& unit : edit().units)
            if (unit->playerId == GameFlowState::localPlayerId())
                mine.push_back(unit);
        ASSERT_EQ(prompt(), moving) << "the unit is not being moved before the surrender";

        if (byTheGameMenu) {
            // Escape lets go of the unit first; the next opens the game menu.
            for (int i = 0; i < 3 && !ClientPlayer::isShown("inGameMenu/surrender"); ++i) {
                player.press(1);
                ASSERT_TRUE(player.passes(2));
            }
            ASSERT_TRUE(player.click("inGameMenu/surrender")) << ClientPlayer::under();
        } else {
            ASSERT_TRUE(player.click("gameUi/orderMenu/surrender")) << ClientPlayer::under();
        }
        ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 20));
        ASSERT_TRUE(player.click("okCancelMessageDialog/ok")) << ClientPlayer::under();
        ASSERT_TRUE(player.passes(3));
        ASSERT_TRUE(GameFlowState::instance()->surrenderPending);
        EXPECT_EQ(prompt(), "You surrendered this game");
        EXPECT_FALSE(ClientPlayer::isShown("gameUi/unitOrders")) << "orders still offered";

        for (const auto& unit : mine) {
            const std::vector<HexCoord> path = unit->path;
            if (!clickHex(unit->position))
                continue;
            ASSERT_TRUE(player.passes(3));
            EXPECT_FALSE(ClientPlayer::isShown("gameUi/unitOrders")) << unit->displayName() << " takes orders";
            EXPECT_EQ(prompt(), "You surrendered this game") << unit->displayName();
            // A right click beside it sets no path.
            for (int direction = 0; direction < 6; ++direction) {
                if (clickHex(unit->position.neighbour(direction), 1))
                    break;
            }
            ASSERT_TRUE(player.passes(3));
            EXPECT_EQ(unit->path, path) << unit->displayName() << " was given a path";
            EXPECT_EQ(prompt(), "You surrendered this game") << unit->displayName();
        }
        // Escape lets go of the unit shown, then opens the game menu.
        for (int i = 0; i < 3 && !ClientPlayer::isShown("inGameMenu/exit"); ++i) {
            player.press(1);
            ASSERT_TRUE(player.passes(2));
        }
        ASSERT_TRUE(player.click("inGameMenu/exit")) << ClientPlayer::under();
        ASSERT_NO_FATAL_FAILURE(expectTheLoginPage());
    }
}

// Offline with nobody logged in, no statistics are there to load: a press on the player's panel
// says at once where they come from, a press again while the dialog is up opens no second one,
// and the dialog's close takes it away.
TEST_F(OutpostPlayThroughTest, APlayersStatisticsSayAtOnceThatTheyComeFromTheServer)
{
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
    const auto& players = GameFlowState::instance()->rootScreen->players;
    ASSERT_TRUE(players);
    std::shared_ptr<PlayerControl> mine;
    for (const auto& [name, panel] : players->entries)
        if (panel && panel->playerId == static_cast<int32_t>(GameFlowState::localPlayerId()))
            mine = panel;
    ASSERT_TRUE(mine && mine->isShownInTree());
    const auto dialogs = [] {
        std::vector<std::shared_ptr<AwardsDlg>> open;
        for (const auto& window : WindowManager::instance()->root()->getChildren())
            if (const auto dialog = std::dynamic_pointer_cast<AwardsDlg>(window); dialog && dialog->isShownInTree())
                open.push_back(dialog);
        return open;
    };
    const platform::Rect& screen = ScreenRect::instance()->rect();
    const platform::Rect& r = mine->absoluteRect;
    for (int press = 0; press < 2; ++press) {
        player.clickAt(screen.left + (r.left + r.right) / 2, screen.top + (r.top + r.bottom) / 2);
        ASSERT_TRUE(player.passes(3));
        ASSERT_EQ(dialogs().size(), 1u) << "press " << press << ": " << ClientPlayer::under();
        ASSERT_TRUE(dialogs().front()->playerName);
        EXPECT_EQ(dialogs().front()->playerName->text, AwardsDlg::offlineText);
    }
    std::shared_ptr<Window> close;
    ASSERT_TRUE(dialogs().front()->findDescendant("close", close));
    ASSERT_TRUE(player.click(close)) << ClientPlayer::under();
    EXPECT_TRUE(player.passUntil([&] { return dialogs().empty(); }, 20));
}

// A player's statistics opened from the players column at the game-over window stand below its
// DEFEAT, which stays in sight, and Escape closes them (without opening the game menu).
TEST_F(OutpostPlayThroughTest, StatisticsAtTheGameOverWindowLeaveTheResultInSightAndEscapeClosesThem)
{
    ASSERT_NO_FATAL_FAILURE(surrenderToTheGameOver());
    const auto results = ClientPlayer::find<GameOver>("gameUi/gameOver");
    ASSERT_TRUE(results && results->defeat && results->defeat->isShownInTree());
    const auto& players = GameFlowState::instance()->rootScreen->players;
    ASSERT_TRUE(players && players->isShownInTree());
    std::shared_ptr<PlayerControl> mine;
    for (const auto& [name, panel] : players->entries)
        if (panel && panel->playerId == static_cast<int32_t>(GameFlowState::localPlayerId()))
            mine = panel;
    ASSERT_TRUE(mine && mine->isShownInTree());
    const platform::Rect& screen = ScreenRect::instance()->rect();
    const platform::Rect& r = mine->absoluteRect;
    player.clickAt(screen.left + (r.left + r.right) / 2, screen.top + (r.top + r.bottom) / 2);
    ASSERT_TRUE(player.passes(3));
    std::shared_ptr<AwardsDlg> dialog;
    for (const auto& window : WindowManager::instance()->root()->getChildren())
        if (const auto shown = std::dynamic_pointer_cast<AwardsDlg>(window); shown && shown->isShownInTree())
            dialog = shown;
    ASSERT_TRUE(dialog) << ClientPlayer::under();
    const platform::Rect& banner = results->defeat->absoluteRect;
    const platform::Rect& stats = dialog->absoluteRect;
    EXPECT_GE(stats.top, banner.bottom) << "the statistics cover DEFEAT";
    EXPECT_LE(stats.bottom, screen.height());
    // What stands over the banner's middle is the banner's own.
    player.moveTo(screen.left + (banner.left + banner.right) / 2, screen.top + (banner.top + banner.bottom) / 2);
    ASSERT_TRUE(player.passes(2));
    for (const Window* under = WindowManager::instance()->mouseOver().get(); under; under = under->getParent())
        EXPECT_NE(under, dialog.get()) << "the statistics lie over DEFEAT";
    player.press(1);
    ASSERT_TRUE(player.passUntil([&] { return !dialog->isShownInTree(); }, 20)) << "Escape closes the statistics";
    EXPECT_FALSE(ClientPlayer::isShown("inGameMenu")) << "Escape went past the statistics";
    EXPECT_TRUE(results->defeat->isShownInTree());
}

// A unit whose path runs into one of the player's own units that stays where it is would wait
// there all turn: Submit says so before the turn goes, whole and in the names the player reads,
// with the choice to go on (OK) or go back (Cancel); a blocking he kept is not asked about again.
TEST_F(OutpostPlayThroughTest, SubmitAsksAboutAUnitThatWouldWaitBehindOneOfHisOwn)
{
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
    OwnPathBlocking made;
    ASSERT_EQ(blockOwnPath(player, made), "") << ClientPlayer::under() << "\n" << trace();
    const std::shared_ptr<Unit> mover = made.mover;
    const std::shared_ptr<Unit> blocker = made.blocker;

    const std::string told = "Your " + mover->fullName + " will wait all turn behind your " + blocker->fullName +
                             ", which stays where it is.";
    ASSERT_NE(mover->fullName, mover->name) << "a name a player reads";
    for (const char* answer : {"cancel", "ok"}) {
        SCOPED_TRACE(answer);
        ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 10))
            << "no question: " << clientStateName(state());
        EXPECT_EQ(state(), ClientState::EditTurn) << "the turn went before the answer";
        const std::string text = ClientPlayer::text("okCancelMessageDialog/text");
        EXPECT_EQ(text.substr(0, told.size()), told);
        EXPECT_NE(text.find("Cancel goes back"), std::string::npos) << text;
        // Whole: the label holds every line of it.
        const auto label = ClientPlayer::find<TextControl>("okCancelMessageDialog/text");
        ASSERT_TRUE(label && label->font);
        EXPECT_LE(label->font->measureText(text, label->size.x).y, label->size.y);
        ASSERT_TRUE(player.click(std::string("okCancelMessageDialog/") + answer)) << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("okCancelMessageDialog"); }, 10));
    }
    ASSERT_NO_FATAL_FAILURE(waitForTurn(3));
    ASSERT_EQ(state(), ClientState::EditTurn);

    // The blocking stands (the orders stay), and Submit sends the turn without asking again.
    std::shared_ptr<Unit> stillWaiting;
    ASSERT_TRUE(edit().findUnit(mover->id, stillWaiting) && stillWaiting && !stillWaiting->getPath().empty());
    ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return state() != ClientState::EditTurn; }, 10))
        << "asked again: " << ClientPlayer::text("okCancelMessageDialog/text");
    EXPECT_FALSE(ClientPlayer::isShown("okCancelMessageDialog"));
}

// Undo and redo follow the turn: once it is surrendered, neither Ctrl+Z nor Ctrl+Y, nor the undo
// dialog (open over the map before the surrender, or opened after it), takes a purchase back or
// buys one again. The dialog's Undo and Redo are off; its Undo all is still offered, as it takes
// back the turn's edits, never the surrender.
TEST_F(OutpostPlayThroughTest, AfterASurrenderNoKeyNorTheUndoDialogUndoesOrRedoesAPurchase)
{
    for (const bool dialogOpenBefore : {true, false}) {
        SCOPED_TRACE(dialogOpenBefore ? "the undo dialog open before the surrender" : "opened after it");
        ASSERT_NO_FATAL_FAILURE(startOutpost());
        ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
        // One unit bought and placed, a second bought, placed and taken back by Ctrl+Z: both
        // sides of the history hold a purchase.
        ASSERT_TRUE(buyAndPlace()) << ClientPlayer::under() << "\n" << trace();
        ASSERT_TRUE(buyAndPlace()) << ClientPlayer::under() << "\n" << trace();
        pressWithCtrl(keyZ);
        ASSERT_TRUE(player.passes(3));
        ASSERT_EQ(UndoStack::instance()->undoCount(), 1u);
        ASSERT_EQ(UndoStack::instance()->redoCount(), 1u);
        if (dialogOpenBefore) {
            ASSERT_TRUE(openUndoDialog()) << ClientPlayer::under();
            EXPECT_TRUE(enabled("undoDialog/undo") && enabled("undoDialog/redo"));
        }

        ASSERT_TRUE(player.click("gameUi/orderMenu/surrender")) << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 20));
        ASSERT_TRUE(player.click("okCancelMessageDialog/ok")) << ClientPlayer::under();
        ASSERT_TRUE(player.passes(3));
        ASSERT_TRUE(GameFlowState::instance()->surrenderPending);
        if (!dialogOpenBefore) {
            ASSERT_TRUE(openUndoDialog()) << ClientPlayer::under();
        }
        ASSERT_TRUE(ClientPlayer::isShown("undoDialog"));
        EXPECT_FALSE(enabled("undoDialog/undo")) << "Undo offered after the surrender";
        EXPECT_FALSE(enabled("undoDialog/redo")) << "Redo offered after the surrender";
        EXPECT_TRUE(enabled("undoDialog/undoAll"));

        const std::string surrendered = turnAsItStands();
        const std::pair<const char*, std::function<void()>> ways[] = {
            {"Ctrl+Y", [&] { pressWithCtrl(keyY); }},
            {"Ctrl+Z", [&] { pressWithCtrl(keyZ); }},
            {"the dialog's Redo", [&] { player.click("undoDialog/redo"); }},
            {"the dialog's Undo", [&] { player.click("undoDialog/undo"); }},
        };
        for (const auto& [way, act] : ways) {
            act();
            ASSERT_TRUE(player.passes(3));
            EXPECT_EQ(turnAsItStands(), surrendered) << way;
        }
        ASSERT_TRUE(player.click("undoDialog/close")) << ClientPlayer::under();
        ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("undoDialog"); }, 20));
        for (int i = 0; i < 3 && !ClientPlayer::isShown("inGameMenu/exit"); ++i) {
            player.press(1);
            ASSERT_TRUE(player.passes(2));
        }
        ASSERT_TRUE(player.click("inGameMenu/exit")) << ClientPlayer::under();
        ASSERT_NO_FATAL_FAILURE(expectTheLoginPage());
    }
}

// The undo dialog holds no input: the map is edited around it, and its buttons follow the
// history as it changes. A purchase undone lights Redo; a new purchase made beside the open
// dialog puts Redo out, and a click on it changes nothing: the new unit stays selected with its
// path entry, and the purchase undone is not made again.
TEST_F(OutpostPlayThroughTest, TheUndoDialogsRedoGoesOutWithANewEditMadeAroundIt)
{
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
    ASSERT_TRUE(openUndoDialog()) << ClientPlayer::under();
    EXPECT_FALSE(enabled("undoDialog/undo")) << "nothing to undo yet";
    EXPECT_FALSE(enabled("undoDialog/redo")) << "nothing to redo yet";
    ASSERT_TRUE(buyAndPlace()) << ClientPlayer::under() << "\n" << trace();
    ASSERT_TRUE(player.passes(2));
    EXPECT_TRUE(enabled("undoDialog/undo")) << "the purchase made around the dialog";
    ASSERT_TRUE(player.click("undoDialog/undo")) << ClientPlayer::under();
    ASSERT_TRUE(player.passes(2));
    EXPECT_TRUE(enabled("undoDialog/redo"));

    const std::shared_ptr<Unit> again = buyAndPlace();
    ASSERT_TRUE(again) << ClientPlayer::under() << "\n" << trace();
    ASSERT_TRUE(player.passes(2));
    ASSERT_TRUE(ClientPlayer::isShown("undoDialog")) << "the dialog went with the edit";
    EXPECT_FALSE(enabled("undoDialog/redo")) << "Redo still offered after a new edit";
    EXPECT_TRUE(enabled("undoDialog/undo"));
    ASSERT_NE(topHandler<MoveInputHandler>(), nullptr) << "the new unit takes its path";
    const std::string edited = turnAsItStands();
    player.click("undoDialog/redo");
    ASSERT_TRUE(player.passes(3));
    EXPECT_EQ(turnAsItStands(), edited);
    EXPECT_NE(topHandler<MoveInputHandler>(), nullptr) << "the new unit was let go";
    EXPECT_TRUE(ClientPlayer::isShown("gameUi/unitOrders")) << "the new unit was deselected";
}

// Where the turn takes no change, no way into an action changes it: after a surrender, during the
// turn's playback watched again, and under the game-over window. Each way in is tried as the
// player tries it (the keys, the undo dialog's buttons, the order menu's Buy and Undo, the
// headquarters' purchases, a card of the hand); the turn, its orders and its history stay as they
// were, and nothing is being placed or targeted.
TEST_F(OutpostPlayThroughTest, WhereTheTurnTakesNoChangeNoWayInChangesIt)
{
    enum class State { surrendered, playback, gameOver };
    const std::pair<const char*, State> states[] = {
        {"after a surrender", State::surrendered},
        {"the turn's playback watched again", State::playback},
        {"the game over", State::gameOver},
    };
    for (const auto& [stateName, which] : states) {
        SCOPED_TRACE(stateName);
        ASSERT_NO_FATAL_FAILURE(startOutpost());
        if (which == State::gameOver) {
            // The game cut short, so that the turn after the deck ends it.
            HexState first;
            ASSERT_TRUE(DocumentText::read(LocalServer::instance()->turns.at(0).fullState, first));
            first.turnLimit = 2;
            LocalServer::instance()->turns[0].fullState = DocumentText::write(first);
        }
        ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
        if (which == State::playback) {
            // The first turns' playbacks hold little but their mission dialogs, which a playback
            // watched again leaves out, and end at once: the turn watched is turn 4, where the
            // computer's units move.
            for (const int next : {3, 4, 5}) {
                ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
                ASSERT_NO_FATAL_FAILURE(waitForTurn(next));
            }
        }
        // Both sides of the history hold a purchase, the undo dialog open beside the map.
        ASSERT_TRUE(buyAndPlace()) << ClientPlayer::under() << "\n" << trace();
        ASSERT_TRUE(buyAndPlace()) << ClientPlayer::under() << "\n" << trace();
        pressWithCtrl(keyZ);
        ASSERT_TRUE(player.passes(3));
        ASSERT_EQ(UndoStack::instance()->redoCount(), 1u);
        ASSERT_TRUE(openUndoDialog()) << ClientPlayer::under();

        switch (which) {
        case State::surrendered:
            ASSERT_TRUE(player.click("gameUi/orderMenu/surrender")) << ClientPlayer::under();
            ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("okCancelMessageDialog/ok"); }, 20));
            ASSERT_TRUE(player.click("okCancelMessageDialog/ok")) << ClientPlayer::under();
            ASSERT_TRUE(player.passUntil([&] { return GameFlowState::instance()->surrenderPending; }, 20));
            break;
        case State::playback:
            // Watched again before each way in (below): the playback ends by itself.
            break;
        case State::gameOver:
            ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
            ASSERT_NO_FATAL_FAILURE(waitForTurn(3));
            ASSERT_EQ(state(), ClientState::GameOver);
            ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("gameUi/gameOver"); })) << trace();
            break;
        }
        ASSERT_TRUE(player.passes(3));
        const auto busy = [] {
            return topHandler<PlaceUnitHandler>() || topHandler<OrderInputHandler>() || topHandler<MoveInputHandler>();
        };
        const std::string before = turnAsItStands();
        const auto& tray = GameFlowState::instance()->rootScreen->cardTray;
        const std::pair<const char*, std::function<void()>> ways[] = {
            {"Ctrl+Z", [&] { pressWithCtrl(keyZ); }},
            {"Ctrl+Y", [&] { pressWithCtrl(keyY); }},
            {"the undo dialog's Undo", [&] { player.click("undoDialog/undo"); }},
            {"the undo dialog's Redo", [&] { player.click("undoDialog/redo"); }},
            {"the order menu's Buy", [&] { player.click("gameUi/orderMenu/buy"); }},
            {"the order menu's Undo, then the dialog's Redo",
                [&] {
                    player.click("gameUi/orderMenu/undo");
                    player.passes(3);
                    player.click("undoDialog/redo");
                }},
            {"the headquarters' cheapest purchase",
                [&] {
                    if (const auto placing = buyCheapestAtHeadquarters(player))
                        for (const HexCoord& hex : placing->allowed.hexes)
                            if (!placing->placed && clickHex(hex))
                                player.passes(2);
                }},
            {"a card of the hand", [&] {
                 if (tray && !tray->slots.empty())
                     player.click(tray->slots.front());
             }},
        };
        for (const auto& [way, act] : ways) {
            // The turn's playback is short: watched again from its start before each way in.
            if (which == State::playback) {
                ASSERT_TRUE(player.passUntil([&] { return state() == ClientState::EditTurn; }, 600)) << trace();
                ASSERT_TRUE(player.click("gameUi/orderMenu/playback")) << ClientPlayer::under();
                ASSERT_TRUE(player.passUntil([&] { return state() == ClientState::Playback; }, 20)) << trace();
            }
            // During the playback the clock is held while the player acts, or the short
            // playback would end under the way's own passes.
            const uint64_t frame = player.frameMicroseconds;
            if (which == State::playback)
                player.frameMicroseconds = 0;
            act();
            player.frameMicroseconds = frame;
            if (which == State::playback) {
                ASSERT_EQ(state(), ClientState::Playback) << way << " came after the playback";
            }
            ASSERT_TRUE(player.passes(3));
            EXPECT_EQ(turnAsItStands(), before) << way;
            EXPECT_FALSE(busy()) << way << " started an edit";
            if (ClientPlayer::isShown("gameUi/purchaseMenu")) {
                ADD_FAILURE() << way << " offered purchases";
                player.press(1);
                ASSERT_TRUE(player.passes(3));
            }
        }
    }
}

// Replay plays back the turn before the one edited. On the first turn played (the banner's
// "Turn: 1") that is only the deck turn, with nothing to watch again: Replay is off there and its
// click plays nothing. From the second turn played on it is offered and plays the turn before.
TEST_F(OutpostPlayThroughTest, ReplayIsOffOnTheFirstTurnPlayedAndPlaysTheTurnBeforeFromTheNext)
{
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
    ASSERT_EQ(turn(), 2);
    ASSERT_EQ(state(), ClientState::EditTurn);
    ASSERT_TRUE(player.passes(3));
    EXPECT_FALSE(enabled("gameUi/orderMenu/playback")) << "Replay offered on the first turn played";
    player.click("gameUi/orderMenu/playback");
    bool played = false;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(player.passes(1));
        played = played || state() == ClientState::Playback;
    }
    EXPECT_FALSE(played) << "the deck turn played back";
    EXPECT_EQ(state(), ClientState::EditTurn);

    ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
    ASSERT_NO_FATAL_FAILURE(waitForTurn(3));
    ASSERT_TRUE(player.passes(3));
    EXPECT_TRUE(enabled("gameUi/orderMenu/playback")) << "Replay not offered on the second turn played";
    ASSERT_TRUE(player.click("gameUi/orderMenu/playback")) << ClientPlayer::under();
    played = false;
    ASSERT_TRUE(player.passUntil(
        [&] {
            played = played || state() == ClientState::Playback;
            return played && state() == ClientState::EditTurn;
        },
        3000))
        << clientStateName(state()) << "\n" << trace();
    EXPECT_EQ(turn(), 3);
}

// The order menu's Replay, clicked with the Help open, plays the last turn's playback again without
// the mission dialogs the player closed before ("Contact", read in the deck turn's playback), and
// comes back to the same turn with the Help still there. The deck turn itself is not played again
// (Replay is off on the first turn played): the turn after it is.
TEST_F(OutpostPlayThroughTest, ATurnWatchedAgainWithTheHelpOpenLeavesOutTheMissionDialogsAlreadyRead)
{
    ASSERT_NO_FATAL_FAILURE(startOutpost());
    ASSERT_NO_FATAL_FAILURE(playTheDeckTurn());
    // The turns played until a playback showed the dialog, and one more if that was the deck turn's.
    const auto contactSeen = [&] {
        return std::find(closedDialogs.begin(), closedDialogs.end(), "outpostContact") != closedDialogs.end();
    };
    for (int t = turn(); (!contactSeen() || t < 3) && t < 12; ++t) {
        ASSERT_TRUE(player.click("gameUi/orderMenu/submit")) << ClientPlayer::under();
        ASSERT_NO_FATAL_FAILURE(waitForTurn(t + 1));
    }
    ASSERT_TRUE(contactSeen()) << "no turn's playback showed the dialog";
    ASSERT_EQ(state(), ClientState::EditTurn);
    const int editedTurn = turn();
    ASSERT_TRUE(player.click("gameUi/orderMenu/help")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("gameUi/helpPanel"); }, 20));
    ASSERT_TRUE(enabled("gameUi/orderMenu/playback"));
    ASSERT_TRUE(player.click("gameUi/orderMenu/playback")) << ClientPlayer::under();
    bool played = false;
    bool dialog = false;
    ASSERT_TRUE(player.passUntil(
        [&] {
            played = played || state() == ClientState::Playback;
            for (const std::string& read : closedDialogs)
                dialog = dialog || ClientPlayer::isShown(read);
            return played && state() == ClientState::EditTurn;
        },
        3000))
        << clientStateName(state()) << "\n" << trace();
    EXPECT_FALSE(dialog) << "a mission dialog read before showed again";
    EXPECT_EQ(turn(), editedTurn);
    EXPECT_TRUE(ClientPlayer::isShown("gameUi/helpPanel"));
    EXPECT_TRUE(enabled("gameUi/orderMenu/submit"));
}

// The order menu's Help clicked at the game's end (a surrendered game: DEFEAT) opens in front of
// the results, where the player reads it and clicks it; closed, the results are in front again.
TEST_F(OutpostPlayThroughTest, HelpClickedAtTheGamesEndOpensInFrontOfTheResults)
{
    ASSERT_NO_FATAL_FAILURE(surrenderToTheGameOver());

    const auto results = ClientPlayer::find("gameUi/gameOver");
    const auto help = ClientPlayer::find("gameUi/helpPanel");
    ASSERT_TRUE(results && help);
    // Every point the two share, on a grid, shows the one in front.
    const auto sharedPointsIn = [&](const Window& front) {
        const platform::Rect& h = help->absoluteRect;
        const platform::Rect& r = results->absoluteRect;
        int shared = 0;
        int shown = 0;
        for (int y = std::max(h.top, r.top) + 2; y < std::min(h.bottom, r.bottom) - 2; y += 12)
            for (int x = std::max(h.left, r.left) + 2; x < std::min(h.right, r.right) - 2; x += 12) {
                ++shared;
                shown += ClientPlayer::windowOrPartAt(x, y, front) ? 1 : 0;
            }
        EXPECT_GT(shared, 100) << "the two share the middle of the screen";
        return shared - shown;
    };
    ASSERT_TRUE(player.click("gameUi/orderMenu/help")) << ClientPlayer::under();
    ASSERT_TRUE(player.passUntil([&] { return ClientPlayer::isShown("gameUi/helpPanel"); }, 20));
    ASSERT_TRUE(player.passes(3));
    EXPECT_EQ(sharedPointsIn(*help), 0) << "points of the help under the results";
    ASSERT_TRUE(player.click("gameUi/helpPanel/helpClose")) << ClientPlayer::atMiddleOf("gameUi/helpPanel/helpClose");
    ASSERT_TRUE(player.passUntil([&] { return !ClientPlayer::isShown("gameUi/helpPanel"); }, 20));
    EXPECT_EQ(sharedPointsIn(*results), 0);
    EXPECT_TRUE(ClientPlayer::isShown("gameUi/gameOver/exit"));
}

} // namespace
} // namespace vx::test
