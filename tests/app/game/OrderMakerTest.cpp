/*
 * Checks the bookkeeping that makers share, mostly by calling start, cancel and redo directly on a
 * ScriptedMaker. Starting charges gold and takes the card, cancelling returns both, and redo
 * charges again; the player's data and the HUD have to agree after each step. The last test goes
 * through the input handler, the undo stack and both edits, where an open card must be refunded
 * before undo or redo touches the same gold.
 */
#include "ScriptedMaker.h"
#include "TurnEditFixture.h"
#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/game/OrderInputHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

// The rules every maker shares: charge, refund and the charge of redo.
class OrderMakerRulesTest : public TurnEditFixture {
protected:
    void SetUp() override
    {
        TurnEditFixture::SetUp();
        giveCard("other", 0);
        // Slot 1 stays empty between the two cards, so the hand shows whether testCard returns to
        // slot 2 or merely to the end.
        giveCard("testCard", 2);
        maker->cardName = "testCard";
        maker->cardSlot = 2;
        // Brings the HUD in line with the cards just dealt, before a maker changes anything.
        screen->updatePlayerInfo();
    }
    std::string hudGold() const { return screen->goldClock->gold->text; }
    // Empty names are unfilled slots and are not counted.
    size_t trayCards() const
    {
        const auto names = screen->cardTray->getCardNames();
        return static_cast<size_t>(std::count_if(names.begin(), names.end(), [](const auto& n) { return !n.empty(); }));
    }

    std::shared_ptr<ScriptedMaker> maker = std::make_shared<ScriptedMaker>();
};

TEST_F(OrderMakerRulesTest, StartTakesGoldAndCardOnlyWhenTheGoldSuffices)
{
    struct Case {
        int32_t gold;
        bool started;
        int32_t goldAfter;
        std::vector<std::string> handAfter;
    };
    // The limit is inclusive: with a cost of 30, exactly 30 gold starts the card and leaves 0,
    // while 29 changes neither gold nor hand.
    const Case cases[] = {
        {30, true, 0, {"other"}},
        {100, true, 70, {"other"}},
        {29, false, 29, {"other", "", "testCard"}},
    };
    for (const Case& c : cases) {
        // Each case may have taken the card, so the hand is dealt anew and the HUD refreshed.
        playerOf(me).cards.clear();
        giveCard("other", 0);
        giveCard("testCard", 2);
        playerOf(me).gold = c.gold;
        screen->updatePlayerInfo();
        auto one = std::make_shared<ScriptedMaker>(*maker);
        EXPECT_EQ(one->start(edit, map), c.started) << c.gold;
        EXPECT_EQ(gold(), c.goldAfter) << c.gold;
        EXPECT_EQ(hand(), c.handAfter) << c.gold;
        EXPECT_EQ(hudGold(), std::to_string(c.goldAfter)) << c.gold;
        // A hand of one entry is "other" alone. The refused case has three entries, one of them
        // the empty slot, which makes two cards in the tray.
        EXPECT_EQ(trayCards(), c.handAfter.size() == 1 ? 1u : 2u) << c.gold;
        // The maker remembers edit state and map even when the start is refused.
        EXPECT_EQ(one->editState, edit);
        EXPECT_EQ(one->map, map);
    }
    EXPECT_THAT(traced({"charging player"}), ElementsAre("charging player 1 30 gold to use test card",
        "charging player 1 30 gold to use test card", "charging player 1 30 gold to use test card"));
}

TEST_F(OrderMakerRulesTest, CancelRefundsCardAndGoldAndRedoChargesAgainOnlyWhatThereIs)
{
    ASSERT_TRUE(maker->start(edit, map));
    maker->cancel();
    EXPECT_EQ(gold(), 100);
    EXPECT_THAT(hand(), ElementsAre("other", "", "testCard"));
    EXPECT_EQ(hudGold(), "100");
    EXPECT_EQ(trayCards(), 2u);
    EXPECT_THAT(traced({"refunding player"}), ElementsAre("refunding player 1 30 gold for canceling test card"));

    maker->redo();
    EXPECT_EQ(gold(), 70);
    EXPECT_THAT(hand(), ElementsAre("other"));
    EXPECT_EQ(hudGold(), "70");

    // Back to 100 gold with the card in hand, then cut to 10. Redo cannot charge 30 from that, so
    // the gold stays at 10, but the card still leaves the hand.
    maker->cancel();
    playerOf(me).gold = 10;
    maker->redo();
    EXPECT_EQ(gold(), 10);
    EXPECT_THAT(hand(), ElementsAre("other"));
}

TEST_F(OrderMakerRulesTest, WithoutTheLocalPlayerNothingIsChargedOrRefunded)
{
    // No player has this id, so start must return false, and cancel must not hand out 30 gold that
    // nobody paid.
    ClientSession::instance()->viewedPlayerId = 9;
    EXPECT_FALSE(maker->start(edit, map));
    maker->cancel();
    maker->redo();
    ClientSession::instance()->viewedPlayerId = me;
    EXPECT_EQ(gold(), 100);
    EXPECT_THAT(hand(), ElementsAre("other", "", "testCard"));
}

TEST(OrderMakerPromptTest, ACountedPromptCarriesItsNumbersWhateverItsLength)
{
    const std::string longText(300, 'x');
    const struct {
        std::string prompt;
        // The 300 characters check that the count is neither cut off nor limited by a fixed
        // length: the result has 308.
        size_t number;
        int32_t count;
        std::string shown;
    } cases[] = {
        {"select a unit to heal&press ESC to cancel", 1, 3, "select a unit to heal&press ESC to cancel (1/3)"},
        {"", 2, 2, " (2/2)"},
        {longText, 12, 40, longText + " (12/40)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptedMaker::countedPrompt(c.prompt, c.number, c.count), c.shown);
}

TEST_F(OrderMakerRulesTest, TheAllowedHexesOfTheMapAreThoseTheMakerValidates)
{
    ASSERT_TRUE(maker->start(edit, map));
    HexRegion region;
    // A leftover hex from before the call; it must be gone afterwards, as the region is refilled
    // and not added to.
    region.hexes = {{9, 9}};
    maker->refusedHexes = {{0, 0}, {7, 5}};
    ASSERT_TRUE(maker->allowedHexesOfMap(region));
    EXPECT_EQ(region.hexes.size(), 46u);
    EXPECT_FALSE(region.contains({0, 0}));
    EXPECT_FALSE(region.contains({9, 9}));
    EXPECT_TRUE(region.contains({3, 4}));

    maker->refusedHexes.clear();
    for (const auto& [hex, unused] : map->hexes)
        maker->refusedHexes.push_back(hex);
    // With every hex refused the call returns false and also clears the 46 hexes of the previous
    // result.
    EXPECT_FALSE(maker->allowedHexesOfMap(region));
    EXPECT_THAT(region.hexes, IsEmpty());
}

// Redo while a card's input is open: the open card is ended (and refunded) first, so the redone
// card finds its gold and a later undo gives back only what was paid.
TEST_F(OrderMakerRulesTest, UndoAndRedoEndTheCardInProgressBeforeTheyRun)
{
    auto first = std::make_shared<OrderInputHandler>();
    first->maker = maker;
    push(first);
    // This maker asks for no input, so any event completes the card and pushes its record.
    send({InputEvent::mouseMove, 1, 0, 0});
    ASSERT_EQ(UndoStack::instance()->undoCount(), 1u);
    ASSERT_EQ(gold(), 70);
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    ASSERT_EQ(gold(), 100);

    // A dearer card started, its input still open.
    auto dearMaker = std::make_shared<ScriptedMaker>();
    dearMaker->cardName = "other";
    dearMaker->cardSlot = 0;
    dearMaker->cost = 80;
    // One input that is never given keeps this card open when redo runs.
    dearMaker->script = {HexInput};
    auto open = std::make_shared<OrderInputHandler>();
    open->maker = dearMaker;
    push(open);
    ASSERT_EQ(gold(), 20);
    ASSERT_EQ(stackDepth(), 1u);

    // Ending the open card first gives 20 + 80 = 100, and the redone card then takes 30, leaving
    // 70. Redone at 20 gold, it could not have been charged, and a later undo would refund 30 that
    // were never paid.
    ASSERT_EQ(RedoEdit().run(), ActOutcome::done);
    EXPECT_EQ(stackDepth(), 0u);
    EXPECT_THAT(dearMaker->calls, ElementsAre("start", "cancel"));
    EXPECT_EQ(gold(), 70);
    EXPECT_THAT(hand(), ElementsAre("other"));

    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_EQ(gold(), 100);
    EXPECT_THAT(hand(), ElementsAre("other", "", "testCard"));

    // The same with undo: the open card is refunded before the record runs.
    ASSERT_EQ(RedoEdit().run(), ActOutcome::done);
    ASSERT_EQ(gold(), 70);
    auto again = std::make_shared<ScriptedMaker>(*dearMaker);
    // The copy brings along the calls recorded by dearMaker, which would hide what this one does.
    again->calls.clear();
    // Only 70 gold are left, so the old cost of 80 would be refused at the start and no card would
    // be open.
    again->cost = 50;
    auto reopened = std::make_shared<OrderInputHandler>();
    reopened->maker = again;
    push(reopened);
    ASSERT_EQ(gold(), 20);
    // The open card returns 50 to make 70, then the record gives back its 30 to make 100.
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    EXPECT_THAT(again->calls, ElementsAre("start", "cancel"));
    EXPECT_EQ(gold(), 100);
    EXPECT_THAT(hand(), ElementsAre("other", "", "testCard"));
}
