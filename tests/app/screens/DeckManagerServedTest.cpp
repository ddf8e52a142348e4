// The deck manager as a player reaches it from the home screen, by clicks, in the running client
// logged in on the loopback game server: from the cards page it opens in front of that page, and
// a deck save the server refuses is said and undone, the slot showing the deck the server holds.
#include "app/SessionRecords.h"
#include "app/screens/BuyPacksDlg.h"
#include "app/screens/CardsPage.h"
#include "app/screens/DeckManager.h"
#include "app/screens/Home2.h"
#include "HomeScreens.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

using namespace wire;

// The server's inventory: two decks, "One" and "Two", with one free deck slot beyond them.
std::string inventory()
{
    const std::string decks = arr({st({{"name", s("One")}, {"cards", arr({s("skyhook"), s("")})}}),
        st({{"name", s("Two")}, {"cards", arr({s("barrage"), s("")})}})});
    return st({{"playerId", i(500)}, {"cards", st({{"skyhook", i(2)}, {"barrage", i(2)}})}, {"packs", st({})},
        {"points", i(0)}, {"decks", decks}});
}

class DeckManagerServedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.start(false)) << home.bench.failure() << "\n" << home.bench.trace();
        // The server answers every request for the inventory with the one it holds.
        home.setReply("PushPlayerInventory", [](GameSession& session, const GameRequest& request) {
            session.respondValue(request.reqid, 0);
            session.pushValue("PlayerInventory", inventory());
        });
        home.setReply("SetPlayerDeck", [this](GameSession& session, const GameRequest& request) {
            if (refuseSave)
                session.fault(request.reqid, 12, "deck not allowed");
            else
                session.respondValue(request.reqid, 0);
        });
        screen = home.push<Home2>(Home2::definitionName);
        ASSERT_TRUE(screen) << home.bench.trace();
        ASSERT_TRUE(home.bench.stepUntil([] { return SessionRecords::instance()->inventory.decks.size() == 2; }))
            << home.bench.trace();
    }
    std::shared_ptr<DeckManager> manager() const
    {
        const auto shown = home.bench.shown<DeckManager>();
        return shown.empty() ? nullptr : shown.back();
    }
    std::string slotName(size_t slot) const
    {
        const auto m = manager();
        return m && slot < m->slots.size() && m->slots[slot]->deckName ? m->slots[slot]->deckName->text : "none";
    }

    HomeScreenBench home;
    std::shared_ptr<Home2> screen;
    std::atomic<bool> refuseSave{false};
};

} // namespace

TEST_F(DeckManagerServedTest, EditDecksOnTheCardsPageOpensTheManagerInFrontOfIt)
{
    ASSERT_TRUE(home.bench.click("home/cardsBtn"));
    home.bench.step(3);
    ASSERT_EQ(home.bench.shown<CardsPage>().size(), 1u);
    ASSERT_TRUE(home.bench.click("cardsPage/editDecks"));
    home.bench.step(3);
    ASSERT_TRUE(manager());
    EXPECT_EQ(slotName(0), "One");

    // Its slots can be chosen: the builder opens on the deck.
    ASSERT_TRUE(home.bench.click("deckManager/deckSlot0/select")) << "the slot lies under another window";
    home.bench.step(3);
    ASSERT_TRUE(manager()->deckBuilder->isShownInTree());
    EXPECT_EQ(manager()->deckBuilder->getDeckName(), "One");
    ASSERT_TRUE(home.bench.click("deckManager/deckBuilder/cancel"));
    home.bench.step(3);

    // Closed, it gives the cards page back with its buttons answering.
    ASSERT_TRUE(home.bench.click("deckManager/cancel"));
    home.bench.step(5);
    EXPECT_FALSE(manager());
    ASSERT_TRUE(home.bench.click("cardsPage/buyPacks"));
    home.bench.step(3);
    EXPECT_EQ(home.bench.shown<BuyPacksDlg>().size(), 1u);
}

TEST_F(DeckManagerServedTest, ARefusedSaveIsSaidAndTheSlotShowsTheDeckTheServerHolds)
{
    ASSERT_TRUE(home.bench.click("home/decksBtn"));
    home.bench.step(3);
    ASSERT_TRUE(manager());
    const auto save = [&](const std::string& added) {
        ASSERT_TRUE(home.bench.click("deckManager/deckSlot0/select"));
        home.bench.step(3);
        ASSERT_TRUE(home.bench.click("deckManager/deckBuilder/deckName"));
        home.bench.type(added);
        ASSERT_TRUE(home.bench.click("deckManager/deckBuilder/save"));
        home.bench.step(2);
    };

    refuseSave = true;
    save(" 2");
    ASSERT_TRUE(home.requested("SetPlayerDeck"));
    ASSERT_TRUE(home.bench.stepUntil([&] { return !home.messageShown().empty(); })) << home.bench.trace();
    EXPECT_EQ(home.messageShown(), std::string(DeckManager::refusedMessage) + "\ndeck not allowed");
    EXPECT_EQ(slotName(0), "One");
    EXPECT_EQ(SessionRecords::instance()->inventory.decks[0].name, "One");
    // The server was asked for what it holds, and its push keeps the deck it kept.
    EXPECT_TRUE(home.requested("PushPlayerInventory", 2));
    home.bench.step(10);
    EXPECT_EQ(slotName(0), "One");
    home.closeMessages();

    // An accepted save stays, and says nothing.
    refuseSave = false;
    save(" 3");
    ASSERT_TRUE(home.requested("SetPlayerDeck", 2));
    home.bench.step(10);
    EXPECT_TRUE(home.messageShown().empty());
    EXPECT_EQ(slotName(0), "One 3");
    EXPECT_EQ(SessionRecords::instance()->inventory.decks[0].name, "One 3");
}
