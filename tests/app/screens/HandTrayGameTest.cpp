// The hand tray in an offline game through the screen bench: a logged-in player whose deck holds
// three cards plays the bundled "outpost" map in local mode; after the deck turn the tray shows
// the hand, the card under the mouse opens the detail, and a click on a card starts playing it.
#include "app/game/SubmitTurn.h"
#include "app/LocalServer.h"
#include "app/SessionRecords.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/OrderInputHandler.h"
#include "app/screens/CardTray.h"
#include "app/screens/GameUi3.h"
#include "brask/InputHandlerStack.h"
#include "support/MissionDialogs.h"
#include "support/ScreenBench.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/SetDeckOrder.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

class HandTrayGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bench.start()) << bench.failure() << "\n" << bench.trace();
        SessionRecords::instance()->inventory.decks = {{"Medics", {"triage", "fieldMedic", "warChest"}}};
        // The bench owns its conductor: the local server only borrows it.
        local().attach(std::shared_ptr<SocketConductor>(std::shared_ptr<void>(), &bench.conductor()));
        local().setupSeedSource = [] { return 23u; };
    }
    void TearDown() override
    {
        exitGame();
        local().attach(nullptr);
        local().setupSeedSource = {};
        local().turns.clear();
        local().turnCount = 0;
        local().pushState = 0;
        SessionRecords::instance()->inventory = {};
        bench.stop();
    }
    static LocalServer& local() { return *LocalServer::instance(); }
    ClientState state() { return bench.app().clientState(); }
    static const Player* me()
    {
        const HexState* edit = GameContext::instance()->editState.get();
        return edit ? edit->findPlayer(ClientSession::instance()->playerId) : nullptr;
    }

    ScreenBench bench;
};

TEST_F(HandTrayGameTest, AfterTheDeckTurnTheHandTrayShowsTheCardsAndAClickPlaysOne)
{
    ASSERT_EQ(ClientSession::instance()->playerId, 500u) << "logged in";
    ASSERT_TRUE(local().startMap("outpost")) << bench.trace();
    ASSERT_TRUE(stepClosingMissionDialogs(bench, [&] { return state() == ClientState::EditDeck; }, 3000, 0.1f)) << bench.trace();

    // Turn 1: the deck, as the deck page sends it.
    auto deck = std::make_shared<SetDeckOrder>();
    deck->deck = SessionRecords::instance()->inventory.decks[0].cards;
    GameFlowState::instance()->pendingOrders.push_back(deck);
    ASSERT_EQ(SubmitTurn().run(), ActOutcome::awaiting) << bench.trace();
    ASSERT_TRUE(stepClosingMissionDialogs(
        bench, [&] { return state() == ClientState::EditTurn && GameContext::instance()->turnNumber == 2; }, 3000, 0.1f))
        << bench.trace();
    bench.step(3);

    // The hand, slot by slot, in the tray of the root screen.
    const auto tray = GameFlowState::instance()->rootScreen->cardTray;
    ASSERT_TRUE(tray);
    ASSERT_TRUE(me());
    ASSERT_EQ(me()->cards.size(), 3u);
    const std::vector<std::string> hand = tray->getCardNames();
    for (const auto& held : me()->cards)
        EXPECT_EQ(hand.at(static_cast<size_t>(held.slot)), held.code);
    EXPECT_EQ(std::count(hand.begin(), hand.end(), std::string()), static_cast<long>(hand.size() - 3));
    ASSERT_TRUE(bench.isShown("gameUi/cardTray/card0"))
        << "tray " << tray->show << " in tree " << tray->isShownInTree() << " slot " << tray->slots[0]->show << " root "
        << (bench.find("gameUi") ? bench.find("gameUi")->isShownInTree() : false) << " names " << hand[0] << ","
        << hand[1] << "," << hand[2];
    EXPECT_FALSE(bench.isShown("gameUi/cardTray/card3")) << "an empty slot stays closed";

    // The card under the mouse opens the detail.
    const platform::Rect r = tray->slots[0]->absoluteRect;
    bench.moveTo((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    EXPECT_TRUE(tray->card->show);
    EXPECT_EQ(tray->card->nameText->text, "TRIAGE");

    // A click on it starts playing it: the card's input takes over with the card and its slot.
    const int32_t goldBefore = me()->gold;
    ASSERT_TRUE(bench.click("gameUi/cardTray/card0")) << "something lies over the card";
    bench.step(2);
    const auto& stack = InputHandlerStack::instance()->handlers();
    ASSERT_FALSE(stack.empty());
    const auto playing = std::dynamic_pointer_cast<OrderInputHandler>(stack.back());
    ASSERT_TRUE(playing) << "the card's input is on top";
    ASSERT_TRUE(playing->maker);
    EXPECT_EQ(playing->maker->cardName, "triage");
    EXPECT_EQ(playing->maker->cardSlot, 0);
    EXPECT_LT(me()->gold, goldBefore) << "the card was paid for";
    EXPECT_FALSE(tray->card->show) << "the detail closed with the click";
}

} // namespace
