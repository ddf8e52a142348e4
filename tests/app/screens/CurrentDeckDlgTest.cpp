// The first-turn deck page in the running client on the screen bench: a two-player game on the
// bundled "duel" map served by the loopback game server, constructed or sealed as its details
// say. The page asks for the player's cards for the game, offers the saved decks (constructed) or
// opens the sealed builder, and its deck leaves in "SubmitOrders" as the turn's only order, which
// the turn processing accepts. Surrender, back, a failed inventory request and the start of the
// turn's processing end or keep it as a player expects.
#include "../LocalGameStates.h"
#include "app/GameApp.h"
#include "app/MyGamesAndTournaments.h"
#include "app/SessionRecords.h"
#include "app/game/GameFlowState.h"
#include "app/screens/CurrentDeckDlg.h"
#include "app/screens/InventoryConstructed.h"
#include "app/screens/InventorySealed.h"
#include "support/Persistence.h"
#include "support/ScreenBench.h"
#include "ui/MenuStack.h"
#include "ui/MessageDialog.h"
#include "ui/TextControl.h"
#include "ui/WindowManager.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/SetDeckOrder.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// Must come back in the client's inventory, order and surrender requests, and is named by the
// pushes that start the turn's processing.
constexpr int gameId = 77;
constexpr uint32_t me = 500; // the bench's player
// Only fills the second seat: no orders are ever given for this player.
constexpr uint32_t rival = 501;
using Names = std::vector<std::string>;

// Plays the server from two tables keyed by method name. A fault entry wins over a reply entry,
// and a method in neither is answered with the request's own value. Tests fill the tables before
// join, since the client's requests start there; afterwards they watch the menu stack and the
// requests the server recorded.
class CurrentDeckDlgTest : public ::testing::Test {
protected:
    // The session records are one shared instance, so decks or statistics set by one test would
    // otherwise reach the next.
    void TearDown() override
    {
        SessionRecords::instance()->inventory = {};
        SessionRecords::instance()->stats = {};
    }

    // The bench on the server, the game joined and its first turn on the deck page.
    void join(bool sealedDeck)
    {
        using namespace wire;
        // Turn 1 is the first turn, the one on which the deck is chosen. The sealedDeck flag
        // decides between the saved decks with their selector and the sealed builder.
        reply("GetGameDetails", st({{"players", arr({st({{"playerId", i(me)}, {"name", s("Ann")}}),
                                                    st({{"playerId", i(rival)}, {"name", s("Bob")}})})},
                                    {"sealedDeck", b(sealedDeck)}, {"currentTurn", i(1)}, {"publishers", arr({})},
                                    {"minTeams", i(2)}}));
        reply("GetSystemTime", dateTime("20231114T22:13:20"));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // try_emplace keeps decks that a test scripted before join; only a test without any
            // gets the empty list.
            replies_.try_emplace("GetPlayerDecks", arr({}));
        }
        ScreenBench::Options options;
        // Runs on the server's thread, so the tables are read under the mutex. A scripted reply is
        // copied out first and sent after the lock is released.
        options.onRequest = [this](GameSession& session, const GameRequest& request) {
            std::string value;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Looked up before the replies, so fail() holds even for a method that also has a
                // reply.
                if (faults_.contains(request.method)) {
                    session.fault(request.reqid, 5, "no such thing");
                    return;
                }
                const auto found = replies_.find(request.method);
                if (found != replies_.end())
                    value = found->second;
            }
            // An empty text stands for "nothing scripted", so a test cannot script an empty reply.
            if (value.empty())
                session.respondValue(request.reqid, request.value);
            else
                session.respondWith(request.reqid, value);
        };
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
        ASSERT_TRUE(states.make(me, rival, 1, "duel")) << bench.trace();
        // The text of turn 1 exists only once the states have been made, and it must be in the
        // table before joinGame leads the client to ask for it.
        reply("GetPlayerGameState", states.reply(1));
        if (!bench.app().myGames)
            bench.app().myGames = std::make_shared<MyGamesAndTournaments>();
        MyGameRecord game;
        game.gameId = gameId;
        // Puts the joined game into the player's list, so the surrender test has an entry that
        // must disappear.
        bench.app().myGames->replaceGames({game});
        bench.app().joinGame(gameId);
        // Waits for the state and the page together, so a test may use page() directly after join
        // without checking for null.
        ASSERT_TRUE(bench.stepUntil([&] { return state() == ClientState::EditDeck && page(); })) << bench.trace();
    }
    // A later call for the same method replaces the earlier reply.
    void reply(const std::string& method, const std::string& value)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        replies_[method] = value;
    }
    // The fault stays for the rest of the test, so each repeated request is refused as well.
    void fail(const std::string& method)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        faults_[method] = true;
    }
    // The cards travel as one struct with the card codes as member names and the counts as values.
    static std::string inventoryReply(const std::map<std::string, int>& cards)
    {
        using namespace wire;
        std::vector<std::pair<std::string, std::string>> members;
        for (const auto& [code, count] : cards)
            members.emplace_back(code, i(count));
        return st({{"playerId", i(static_cast<int>(me))}, {"cards", st(members)}, {"packs", st({})}, {"points", i(0)}});
    }
    // An empty code is sent as an empty string, not left out, so {"barrage", "", "triage"} keeps
    // triage in its third slot.
    static std::string decksReply(const std::vector<DeckRecord>& decks)
    {
        using namespace wire;
        std::vector<std::string> out;
        for (const DeckRecord& deck : decks) {
            std::vector<std::string> cards;
            for (const std::string& code : deck.cards)
                cards.push_back(s(code));
            out.push_back(st({{"name", s(deck.name)}, {"cards", arr(cards)}}));
        }
        return arr(out);
    }

    ClientState state() { return bench.app().clientState(); }
    // Searches the menu stack afresh on each call, so null means that the page has left the stack.
    // The waits for its closing rely on this.
    std::shared_ptr<CurrentDeckDlg> page()
    {
        for (const auto& shown : MenuStack::instance()->pages())
            if (auto deck = std::dynamic_pointer_cast<CurrentDeckDlg>(shown))
                return deck;
        return nullptr;
    }
    // The last page of the stack is the one on top; an empty stack gives null.
    std::shared_ptr<MenuBase> top()
    {
        const auto& pages = MenuStack::instance()->pages();
        return pages.empty() ? nullptr : pages.back();
    }
    // Needs the deck page on the stack, since page() is used unchecked. A builder that still has a
    // parent but is already marked as removed does not count as open.
    bool builderOpen() { return page()->builder->getParent() && page()->builder->show && !page()->builder->removed; }

    // The decks of the "SubmitOrders" calls so far, each read back from its orders text.
    std::vector<Names> submittedDecks()
    {
        // Each raw text is also added to sentOrders, for the later check against the turn
        // processing. Calling this twice would add the same texts again.
        std::vector<Names> out;
        for (const GameRequest& request : bench.server()->requestsOf("SubmitOrders")) {
            std::string orders;
            const XmlNode* text = request.member(0, "orders");
            EXPECT_TRUE(text && text->getString(orders));
            EXPECT_EQ(request.intMember(0, "gameId"), gameId);
            EXPECT_EQ(request.intMember(0, "turnNumber"), 1);
            sentOrders.push_back(orders);
            const auto reader = readerOf(orders, true);
            std::shared_ptr<Orders> read;
            // An unreadable text is recorded as a failure and skipped, so the result can be
            // shorter than the list of requests.
            EXPECT_TRUE(reader && PersistableFactory::instance()->readObject(*reader, read) && read) << orders;
            if (!read)
                continue;
            EXPECT_EQ(read->orders.size(), 1u) << "the deck is the turn's only order";
            const auto deck = read->orders.empty() ? nullptr : std::dynamic_pointer_cast<SetDeckOrder>(read->orders[0]);
            // An order of another kind gives a marker name that no expected deck equals, so the
            // comparison fails with a readable text.
            out.push_back(deck ? deck->deck : Names{"(no deck order)"});
        }
        return out;
    }
    // The turn processing of a game of these players takes the orders and deals the deck.
    void expectTurnProcessingAccepts(const std::string& orders, const Names& deck)
    {
        // Runs two turns in the client's own rules. Turn 0 takes a new game without orders and
        // yields the starting state; turn 1 then takes that state with this player's orders alone.
        LocalGame setUp = ClientPlayback::runner();
        HexState newGame;
        ASSERT_TRUE(newGame.setup("game", 0, "duel", 400, 20, {makePlayer(me, 0), makePlayer(rival, 1)}));
        ASSERT_TRUE(setUp.processTurn(0, {}, documentOf(newGame)));
        LocalGame turn = ClientPlayback::runner();
        ASSERT_TRUE(turn.processTurn(1, {{me, orders}}, setUp.newStateText));
        const auto reader = readerOf(turn.newStateText);
        std::shared_ptr<HexState> after;
        ASSERT_TRUE(reader && PersistableFactory::instance()->readObject(*reader, after) && after);
        const Player* player = after->findPlayer(me);
        ASSERT_TRUE(player);
        // Starts with an empty name for each slot of the deck, so a slot without a dealt card
        // compares equal to a gap.
        Names dealt(deck.size());
        // Places each card by its slot and not by its position in the player's list. The cast
        // turns a negative slot into a huge number, so the one comparison keeps out both kinds of
        // slot outside the deck.
        for (const PlayerCard& card : player->cards)
            if (static_cast<size_t>(card.slot) < dealt.size())
                dealt[static_cast<size_t>(card.slot)] = card.code;
        EXPECT_EQ(dealt, deck);
    }
    bool press(const std::string& path)
    {
        // Takes the pointer off whatever it was over, so each press begins with a new move onto
        // its control.
        bench.moveTo(1000, 760);
        if (bench.click(path)) {
            bench.step(2);
            return true;
        }
        // Names the window under the pointer, which shows what covered the control when the click
        // did not reach it.
        const auto over = WindowManager::instance()->mouseOver();
        ADD_FAILURE() << "cannot click " << path << ": the pointer is over " << (over ? over->name : std::string("nothing"));
        return false;
    }

private:
    // What the server's thread answers from: declared before the bench, so that they outlive its
    // server, which may still be answering while the test's end takes the bench down.
    std::mutex mutex_;
    // Holds ready wire text by method name; like the fault table, it is used only under the mutex.
    std::map<std::string, std::string> replies_;
    std::map<std::string, bool> faults_;

protected:
    ScreenBench bench;
    LocalGameStates states;
    // Filled by submittedDecks, so it is empty until that has been called.
    std::vector<std::string> sentOrders;
};

TEST_F(CurrentDeckDlgTest, AConstructedGameOffersTheSavedDecksThenModifiesSavesAndSubmitsTheChosenOne)
{
    // The session knows one deck while the server's list has two. The page can show "Starter" from
    // the session, but the second entry in the selector can only come from the server's reply.
    SessionRecords::instance()->inventory.decks = {{"Starter", {"barrage", "", "triage"}}};
    SessionRecords::instance()->stats.extraDeckSlots = 0;
    reply("GetPlayerInventory", inventoryReply({{"barrage", 3}, {"triage", 2}, {"warChest", 1}, {"fieldMedic", 2}}));
    reply("GetPlayerDecks", decksReply({{"Starter", {"barrage", "", "triage"}}, {"Medics", {"fieldMedic", "triage"}}}));
    ASSERT_NO_FATAL_FAILURE(join(false));

    // The page asks for the cards of this game; its selector comes up over it with the saved decks.
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.server()->requestsOf("GetPlayerInventory").empty(); }));
    const auto asked = bench.server()->requestsOf("GetPlayerInventory");
    // One request only: the page must not ask again while it waits for the cards.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].intMember(0, "playerId"), static_cast<int>(me));
    EXPECT_EQ(asked[0].intMember(0, "gameId"), gameId);
    const auto deckPage = page();
    ASSERT_TRUE(bench.stepUntil([&] { return top() == deckPage->deckSelector; })) << bench.trace();
    EXPECT_TRUE(bench.traced("pushing deck selector"));
    EXPECT_EQ(deckPage->deckName->text, "Starter") << "the first saved deck";
    // The gap in the second slot stays where it was saved, and the deck is filled up with empty
    // names to eight slots.
    EXPECT_EQ(deckPage->deckSlots(), (Names{"barrage", "", "triage", "", "", "", "", ""}));
    EXPECT_NE(deckPage->chooseDeck->getState(), WindowButtonState::disabled);
    EXPECT_TRUE(deckPage->builder->deckName->enabled);
    ASSERT_TRUE(bench.stepUntil([&] { return deckPage->deckSelector->decks.size() == 2; }));

    // The second saved deck is chosen: the page shows it and the builder holds it.
    ASSERT_TRUE(press("deckSelector/deckSlot1/select"));
    ASSERT_TRUE(bench.stepUntil([&] { return top() == deckPage; }));
    EXPECT_EQ(deckPage->deckName->text, "Medics");
    EXPECT_EQ(deckPage->deckSlots(), (Names{"fieldMedic", "triage", "", "", "", "", "", ""}));
    // The cast to a reference throws if the builder holds another kind of inventory, which fails
    // the test here instead of at a later use.
    auto& pool = dynamic_cast<InventoryConstructed&>(*deckPage->builder->inventory);
    // The pool counts what is left outside the deck: of two fieldMedic and two triage, one each is
    // in "Medics".
    EXPECT_EQ(pool.findSlot("fieldMedic")->count, 1) << "one copy in the deck";
    EXPECT_EQ(pool.findSlot("triage")->count, 1);
    EXPECT_EQ(deckPage->builder->getDeckName(), "Medics");

    // "modify" opens the builder over the page; a card moves in and "save" brings it back.
    int modified = 0;
    deckPage->modifyPressed.connect([&] { ++modified; });
    ASSERT_TRUE(press("currentDeckDlg/modify"));
    // A listener hears of the press once, besides the builder opening.
    EXPECT_EQ(modified, 1);
    ASSERT_TRUE(builderOpen());
    EXPECT_EQ(deckPage->builder->getCardNames()[0], "fieldMedic");
    pool.selectCard("barrage");
    // A picked card goes to the first free slot: "Medics" fills slots 0 and 1, so barrage lands in
    // slot 2.
    EXPECT_EQ(deckPage->builder->getCardNames()[2], "barrage");
    deckPage->builder->deckName->setText("Medics 2");
    ASSERT_TRUE(press("deckBuilderConstructed/save"));
    bench.step(30);
    EXPECT_FALSE(builderOpen());
    // Saving hands both the cards and the newly typed name back to the page.
    EXPECT_EQ(deckPage->deckSlots(), (Names{"fieldMedic", "triage", "barrage", "", "", "", "", ""}));
    EXPECT_EQ(deckPage->deckName->text, "Medics 2");

    // "modify" then "cancel" leaves the page's deck as it was.
    ASSERT_TRUE(press("currentDeckDlg/modify"));
    pool.selectCard("barrage");
    ASSERT_TRUE(press("deckBuilderConstructed/cancel"));
    bench.step(30);
    EXPECT_FALSE(builderOpen());
    // The second barrage would have gone to slot 3, the next free one, so that slot shows whether
    // the cancelled change leaked into the page.
    EXPECT_EQ(deckPage->deckSlots()[3], "");

    // "submit": the deck is the turn's only order; the server's turn processing deals it.
    GameFlowState::instance()->pendingOrders.push_back(std::make_shared<SetDeckOrder>());
    // Another order was left pending just before this press. Since submittedDecks expects exactly
    // one order, the check also shows that pending orders are not sent along with the deck.
    ASSERT_TRUE(press("currentDeckDlg/submit"));
    EXPECT_TRUE(bench.messageDialogs().empty()) << "a deck with cards goes without a question";
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.server()->requestsOf("SubmitOrders").empty(); }));
    const std::vector<Names> decks = submittedDecks();
    ASSERT_EQ(decks.size(), 1u);
    EXPECT_EQ(decks[0], (Names{"fieldMedic", "triage", "barrage", "", "", "", "", ""}));
    // Uses the text exactly as the client sent it, so what the client writes is tested against
    // what the rules read.
    ASSERT_NO_FATAL_FAILURE(expectTurnProcessingAccepts(sentOrders[0], decks[0]));

    // The page stays until the server starts processing the turn.
    ASSERT_TRUE(page());
    bench.server()->pushValue("TurnProcessingStarted", wire::i(gameId));
    ASSERT_TRUE(bench.stepUntil([&] { return !page(); })) << bench.trace();
}

TEST_F(CurrentDeckDlgTest, ASealedGameOpensTheSealedBuilderOverThePoolOfTheGame)
{
    // The saved deck uses a card that is also in the pool, so the empty slots checked below cannot
    // be explained by a missing card.
    SessionRecords::instance()->inventory.decks = {{"Starter", {"barrage"}}};
    reply("GetPlayerInventory", inventoryReply({{"triage", 2}, {"barrage", 1}, {"skyhook", 1}}));
    ASSERT_NO_FATAL_FAILURE(join(true));
    const auto deckPage = page();
    // The builder comes up by itself once the cards have arrived; nothing is pressed for it.
    ASSERT_TRUE(bench.stepUntil([&] { return builderOpen(); })) << bench.trace();
    EXPECT_EQ(deckPage->builder, deckPage->deckBuilderSealed);
    EXPECT_EQ(deckPage->deckName->text, "[SEALED DECK]");
    EXPECT_FALSE(deckPage->builder->deckName->enabled);
    EXPECT_EQ(deckPage->chooseDeck->getState(), WindowButtonState::disabled);
    EXPECT_EQ(top(), deckPage) << "no selector in a sealed game";
    EXPECT_EQ(deckPage->deckSlots(), Names(8, "")) << "the saved decks are not the game's";
    auto& pool = dynamic_cast<InventorySealed&>(*deckPage->builder->inventory);
    ASSERT_EQ(pool.slotMap.size(), 3u);
    EXPECT_EQ(pool.findSlot("barrage")->position, (Vector2i{8, 36})) << "the pool in card order";
    // Neighbours in a row lie 99 pixels apart: barrage at x 8, skyhook at 107, both at y 36.
    EXPECT_EQ(pool.findSlot("skyhook")->position, (Vector2i{107, 36}));

    // Two picks, "save": the page shows the deck; "chooseDeck" stays disabled.
    pool.selectCard("triage");
    pool.selectCard("skyhook");
    pool.selectCard("skyhook"); // no second copy
    ASSERT_TRUE(press("deckBuilderSealed/save"));
    bench.step(30);
    EXPECT_FALSE(builderOpen());
    // Slots are filled in the order of picking, so triage comes before skyhook although the pool
    // lists them the other way round. The pool has one skyhook, so the third pick adds nothing.
    EXPECT_EQ(deckPage->deckSlots(), (Names{"triage", "skyhook", "", "", "", "", "", ""}));
    EXPECT_EQ(deckPage->deckName->text, "[SEALED DECK]");
    EXPECT_EQ(deckPage->chooseDeck->getState(), WindowButtonState::disabled);

    ASSERT_TRUE(press("currentDeckDlg/submit"));
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.server()->requestsOf("SubmitOrders").empty(); }));
    const std::vector<Names> decks = submittedDecks();
    ASSERT_EQ(decks.size(), 1u);
    EXPECT_EQ(decks[0], (Names{"triage", "skyhook", "", "", "", "", "", ""}));
    // A sealed deck goes through the same order and the same turn processing as a constructed one.
    ASSERT_NO_FATAL_FAILURE(expectTurnProcessingAccepts(sentOrders[0], decks[0]));
}

TEST_F(CurrentDeckDlgTest, AnEmptyDeckIsSubmittedOnlyAfterThePlayerConfirmsIt)
{
    // The player has a card but no saved deck, so the page's deck is empty while the selector
    // still opens.
    reply("GetPlayerInventory", inventoryReply({{"barrage", 1}}));
    ASSERT_NO_FATAL_FAILURE(join(false));
    const auto deckPage = page();
    ASSERT_TRUE(bench.stepUntil([&] { return top() == deckPage->deckSelector; })) << bench.trace();
    EXPECT_EQ(deckPage->deckName->text, "No deck chosen") << "no saved deck: the text of the definition";
    // Leaving the selector without a choice returns to the page and keeps the deck empty.
    ASSERT_TRUE(press("deckSelector/cancel"));
    ASSERT_TRUE(bench.stepUntil([&] { return top() == deckPage; }));
    // "chooseDeck" brings the selector back, a click in its middle as anywhere on it.
    ASSERT_TRUE(press("currentDeckDlg/chooseDeck"));
    ASSERT_TRUE(bench.stepUntil([&] { return top() == deckPage->deckSelector; })) << bench.trace();
    ASSERT_TRUE(press("deckSelector/cancel"));
    ASSERT_TRUE(bench.stepUntil([&] { return top() == deckPage; }));

    ASSERT_TRUE(press("currentDeckDlg/submit"));
    ASSERT_EQ(bench.messageDialogs().size(), 1u);
    EXPECT_EQ(bench.text("okCancelMessageDialog/text"), "Are you sure you want to submit an empty deck?");
    ASSERT_TRUE(press("okCancelMessageDialog/cancel"));
    bench.step(30);
    // The steps before this give a wrongly sent order time to arrive.
    EXPECT_TRUE(bench.server()->requestsOf("SubmitOrders").empty());

    // Cancelling is not remembered: the second submit asks again, and only "ok" sends the order.
    ASSERT_TRUE(press("currentDeckDlg/submit"));
    ASSERT_TRUE(press("okCancelMessageDialog/ok"));
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.server()->requestsOf("SubmitOrders").empty(); }));
    const std::vector<Names> decks = submittedDecks();
    ASSERT_EQ(decks.size(), 1u);
    // An empty deck is still sent as a full order with eight empty names, not as a turn without
    // orders.
    EXPECT_EQ(decks[0], Names(8, "")) << "one empty name per slot";
}

TEST_F(CurrentDeckDlgTest, SurrenderAsksThenSurrendersForgetsTheGameAndLeaves)
{
    reply("GetPlayerInventory", inventoryReply({{"barrage", 1}}));
    ASSERT_NO_FATAL_FAILURE(join(false));
    const auto deckPage = page();
    ASSERT_TRUE(bench.stepUntil([&] { return top() == deckPage->deckSelector; }));
    // The selector lies over the page and has to go before the page's own buttons can be pressed.
    ASSERT_TRUE(press("deckSelector/cancel"));
    ASSERT_TRUE(bench.stepUntil([&] { return top() == deckPage; }));

    ASSERT_TRUE(press("currentDeckDlg/surrender"));
    EXPECT_EQ(bench.text("okCancelMessageDialog/text"), "Are you sure you want to surrender?");
    ASSERT_TRUE(press("okCancelMessageDialog/cancel"));
    bench.step(5);
    EXPECT_TRUE(bench.server()->requestsOf("Surrender").empty());
    ASSERT_TRUE(press("currentDeckDlg/surrender"));
    ASSERT_TRUE(press("okCancelMessageDialog/ok"));
    // Waits for both, because the server records the request before the client can have handled
    // its answer and left the page.
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.server()->requestsOf("Surrender").empty() && !page(); }))
        << bench.trace();
    // "Surrender" carries the game's number as a plain parameter, unlike "SubmitOrders", which
    // sends it as a member of a struct.
    EXPECT_EQ(bench.server()->requestsOf("Surrender")[0].intParam(0), gameId);
    // join put exactly this one game into the list, so an empty list means that it was taken out.
    EXPECT_TRUE(bench.app().myGames->games.empty());
    EXPECT_NE(state(), ClientState::EditDeck);
}

// A refused inventory, or one that cannot be read, is said; the page stays without cards and its
// submit and back still work.
class CurrentDeckDlgFailedInventoryTest : public CurrentDeckDlgTest,
                                          public ::testing::WithParamInterface<const char*> {};

// Runs once with a fault and once with a reply whose "cards" is a text where a struct of counts
// belongs. Both must end in the same usable page and differ only in the message.
TEST_P(CurrentDeckDlgFailedInventoryTest, IsSaidAndLeavesThePageEmptyButSubmitAndBackWork)
{
    SessionRecords::instance()->inventory.decks = {{"Starter", {"barrage"}}};
    // Kept as a string so that the comparisons below compare the text and not the pointers.
    const std::string how = GetParam();
    if (how == "refused")
        fail("GetPlayerInventory");
    else
        reply("GetPlayerInventory", wire::st({{"playerId", wire::i(static_cast<int>(me))}, {"cards", wire::s("all")}}));
    ASSERT_NO_FATAL_FAILURE(join(false));
    const auto deckPage = page();
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.messageDialogs().empty(); })) << bench.trace();
    const auto said = bench.messageDialogs().back();
    ASSERT_TRUE(said->text);
    // A refusal shows the server's own text in the brackets; a reply that cannot be read gets the
    // client's wording.
    EXPECT_EQ(said->text->text, how == "refused" ? "Your cards could not be read (no such thing)."
                                                 : "Your cards could not be read (unreadable reply).");
    EXPECT_TRUE(bench.isShown("okMessageDialog"));
    ASSERT_TRUE(press("okMessageDialog/ok"));
    bench.step(30);
    // Without cards neither the selector nor a builder opens, and the saved "Starter" deck is not
    // put on the page either.
    EXPECT_EQ(top(), deckPage) << "no selector";
    EXPECT_FALSE(builderOpen());
    EXPECT_EQ(deckPage->deckSlots(), Names(8, ""));

    ASSERT_TRUE(press("currentDeckDlg/submit"));
    // The deck is empty, so the submit passes through the same question as in any game with an
    // empty deck.
    ASSERT_TRUE(press("okCancelMessageDialog/ok"));
    ASSERT_TRUE(bench.stepUntil([&] { return !bench.server()->requestsOf("SubmitOrders").empty(); }));
    ASSERT_TRUE(press("currentDeckDlg/back"));
    ASSERT_TRUE(bench.stepUntil([&] { return !page(); })) << bench.trace();
    EXPECT_NE(state(), ClientState::EditDeck);
    // Going back leaves the page without giving up the game.
    EXPECT_TRUE(bench.server()->requestsOf("Surrender").empty());
}

// The test compares only with "refused"; any other value added here would take the unreadable
// branch.
INSTANTIATE_TEST_SUITE_P(Replies, CurrentDeckDlgFailedInventoryTest, ::testing::Values("refused", "unreadable"));

// Saved decks that cannot be read are said for the page's turn, which asked for them, though the
// selector never came on screen (no cards came either): the box goes with the turn, as the page does.
TEST_F(CurrentDeckDlgTest, SavedDecksThatCannotBeReadAreSaidForThePagesTurn)
{
    fail("GetPlayerInventory");
    fail("GetPlayerDecks");
    ASSERT_NO_FATAL_FAILURE(join(false));
    std::shared_ptr<MessageDialog> said;
    // The refused inventory brings up a box of its own, so the right one is found by its text and
    // not by its place in the list.
    ASSERT_TRUE(bench.stepUntil([&] {
        for (const auto& box : bench.messageDialogs())
            if (box->text && box->text->text == "Your saved decks could not be read (no such thing).")
                said = box;
        return said != nullptr;
    })) << bench.trace();
    EXPECT_EQ(WindowManager::instance()->scopeOf(*said), WindowScope::turn(1));
    bench.server()->pushValue("TurnProcessingStarted", wire::i(gameId));
    // The pointer in said keeps the box alive after it leaves the screen, so its removal can still
    // be asked.
    ASSERT_TRUE(bench.stepUntil([&] { return !page() && said->isRemovedInTree(); })) << "the box went with its turn";
}

TEST_F(CurrentDeckDlgTest, TheStartOfTheTurnsProcessingTakesTheSelectorAndThePageAway)
{
    reply("GetPlayerInventory", inventoryReply({{"barrage", 1}}));
    ASSERT_NO_FATAL_FAILURE(join(false));
    const auto deckPage = page();
    ASSERT_TRUE(bench.stepUntil([&] { return top() == deckPage->deckSelector; }));
    // Sent while the selector lies over the page, so both have to go, not just the one on top.
    bench.server()->pushValue("TurnProcessingStarted", wire::i(gameId));
    ASSERT_TRUE(bench.stepUntil([&] { return !page() && top() != deckPage->deckSelector; })) << bench.trace();
}

} // namespace
