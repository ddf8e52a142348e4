/*
 * Plays summon cards the way a player does, from the click on the tray to the turn processing. A
 * click on a card takes its price and its slot at once and puts an input handler on the stack;
 * accepted hex clicks then add units to the edit state until the last one ends the handler and
 * leaves one pending order and one undo entry. Cancelling, undo and redo must therefore move gold,
 * hand, units and order together. The last test applies the same order to a second, separately
 * built state and compares the units hex by hex.
 */
#include "TurnEditFixture.h"
#include "app/game/RedoEdit.h"
#include "app/game/UndoEdit.h"
#include "app/game/OrderInputHandler.h"
#include "app/game/SummonMaker.h"
#include "app/game/UndoCard.h"
#include "world/HexTurner.h"
#include "world/TransportUnit.h"
#include "world/cards/SummonCard.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

// The text is scanned once and the inserted name is not scanned again: "odd &n name" keeps its own
// mark, where a replacement that started over would find it without end. Other ampersands stay, so
// "&press" comes through untouched, and an empty name simply removes the mark.
TEST(SummonMakerPromptTest, EveryNameMarkIsReplacedInOnePass)
{
    const struct {
        const char* text;
        const char* name;
        const char* shown;
    } cases[] = {
        {"place &n&press ESC to cancel", "Infantry", "place Infantry&press ESC to cancel"},
        {"&n next to &n", "Tank", "Tank next to Tank"},
        {"no name here&press ESC", "Tank", "no name here&press ESC"},
        {"place &n", "odd &n name", "place odd &n name"},
        {"&n", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SummonMaker::withUnitName(c.text, c.name), c.shown) << c.text;
}

// The shipped summon cards played through the card tray.
class SummonMakerTest : public TurnEditFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because playerOf, place and giveCard all work on the edit
        // state and the unit table it creates.
        TurnEditFixture::SetUp();
        playerOf(me).gold = 300;
        // A friendly tank gives sight over the middle of the field.
        place("lighttank", 10, me, {2, 2});
        giveCard("other", 0);
        giveCard("dropTeam", 1);
        // Gold and cards were written straight into the player, so the screen has to read them
        // again before a test clicks the tray.
        screen->updatePlayerInfo();
    }

    // The card's input as the tray starts it; null when none went on the stack.
    std::shared_ptr<OrderInputHandler> play(const std::string& code, int slot)
    {
        screen->cardTray->cardClicked(code, slot);
        // The stack takes on a new handler only when its pending changes are processed, so the
        // depth is read after this call.
        InputHandlerStack::instance()->processPending();
        if (stackDepth() == 0)
            return nullptr;
        // The cast gives null for a handler of another type too, so the ASSERT_TRUE after a play
        // covers both a refused card and a wrong input.
        return std::dynamic_pointer_cast<OrderInputHandler>(InputHandlerStack::instance()->handlers().back());
    }
    std::shared_ptr<SummonMaker> makerOf(const OrderInputHandler& handler) const
    {
        return std::dynamic_pointer_cast<SummonMaker>(handler.maker);
    }
    std::vector<std::shared_ptr<Order>>& pending() { return GameFlowState::instance()->pendingOrders; }
    // The ids come in the order of the state's unit list, so comparing two results also compares
    // the order of the units.
    std::vector<int32_t> unitIds() const
    {
        std::vector<int32_t> ids;
        for (const auto& u : edit->units)
            ids.push_back(u->id);
        return ids;
    }
};

TEST_F(SummonMakerTest, ACardFromTheTrayPlacesOneUnitPerHexAndMakesOneSummonOrder)
{
    const auto handler = play("dropTeam", 1);
    ASSERT_TRUE(handler);
    const auto maker = makerOf(*handler);
    ASSERT_TRUE(maker);
    EXPECT_EQ(maker->cardName, "dropTeam");
    EXPECT_EQ(maker->cardSlot, 1);
    EXPECT_THAT(traced({"charging player"}), ElementsAre("charging player 1 110 gold to use summon card"));
    // The price is taken when the card starts, before a hex is chosen: 300 - 110 = 190.
    EXPECT_EQ(gold(), 190);
    // hand() ends at the highest slot in use, so the empty slot 1 leaves a list of one card and no
    // trailing empty entry.
    EXPECT_THAT(hand(), ElementsAre("other"));
    EXPECT_EQ(screen->goldClock->gold->text, "190");
    const std::string name = maker->desc->units.front()->fullName;
    ASSERT_FALSE(name.empty());
    // The prompt list keeps the whole text, while the label below shows just the part before the
    // ampersand.
    EXPECT_THAT(screen->prompts, ElementsAre("select a hex to place " + name + "&press ESC to cancel"));
    EXPECT_EQ(screen->inputPrompt->prompt->text, "select a hex to place " + name);
    EXPECT_EQ(WindowManager::instance()->cursors().back().cursor(), "cursorhex.bmp");
    // The tank's hex is taken; hexes out of sight are not offered.
    EXPECT_TRUE(handler->hexesShown);
    EXPECT_FALSE(handler->allowedHexes.contains({2, 2}));
    EXPECT_TRUE(handler->allowedHexes.contains({3, 3}));
    EXPECT_EQ(handler->placementOverlay.size(), handler->allowedHexes.hexes.size());

    click({3, 3});
    // The second unit must stand next to the first: the overlay follows the chosen hex.
    ASSERT_EQ(maker->summons.size(), 1u);
    for (const HexCoord& hex : handler->allowedHexes.hexes)
        EXPECT_EQ(HexCoord::distance(hex, {3, 3}), 1) << hex.x << "," << hex.y;
    EXPECT_FALSE(handler->allowedHexes.hexes.empty());
    // Both refused clicks leave a log line and no unit. The handler stays, so the next good click
    // is still the second placement.
    click({2, 2}); // the tank's hex
    click({5, 3}); // not next to (3, 3)
    EXPECT_THAT(log->lines, ElementsAre("hex is not empty", "hex must be next to a previous used hex"));
    // The next hexes are taken from what the handler offers. The third must be read after the
    // second click, because that click changes the offer.
    const HexCoord second = handler->allowedHexes.hexes.front();
    click(second);
    ASSERT_EQ(maker->summons.size(), 2u);
    ASSERT_FALSE(handler->allowedHexes.hexes.empty());
    const HexCoord third = handler->allowedHexes.hexes.front();
    click(third);
    EXPECT_EQ(stackDepth(), 0u);

    const HexCoord hexes[] = {{3, 3}, second, third};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto placed = unit(firstNewId + i);
        ASSERT_TRUE(placed);
        // Ids follow the order of the clicks: 100, 101 and 102 for the three hexes. The unit in
        // play is the very object the maker recorded, which is how an undo can find it.
        EXPECT_EQ(placed, maker->summons[static_cast<size_t>(i)].unit);
        EXPECT_EQ(placed->position, hexes[i]);
        EXPECT_EQ(placed->orientation, 3);
        EXPECT_EQ(placed->playerId, me);
        EXPECT_EQ(placed->name, "infantry");
        EXPECT_EQ(placed->remainingHp, placed->hitpoints);
        EXPECT_TRUE(placed->transitory);
        EXPECT_EQ(placed->timeToLive, 2);
        // The units in play are copies of the card's own units. Sharing the object would let a
        // position or damage from this play show up in the card's description.
        EXPECT_NE(placed, maker->desc->units[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(edit->nextId, firstNewId + 3);

    ASSERT_EQ(pending().size(), 1u);
    const auto order = std::dynamic_pointer_cast<SummonCard>(pending().front());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->cardCode, "dropTeam");
    EXPECT_EQ(order->cardSlot, 1);
    // The order names each unit by id and destination, in click order; the turn processing works
    // from these and not from the edited units.
    ASSERT_EQ(order->hexes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(order->hexes[static_cast<size_t>(i)].unitId, firstNewId + i);
        EXPECT_EQ(order->hexes[static_cast<size_t>(i)].destination, hexes[i]);
    }
    // Three placements make one undo entry, so a single undo takes the whole card back.
    ASSERT_EQ(UndoStack::instance()->undoCount(), 1u);
    EXPECT_THAT(screen->prompts, IsEmpty());
    EXPECT_TRUE(terrain->overlays.empty());

    // Undo and redo alternate gold, hand, units and the pending order.
    const std::vector<int32_t> played = unitIds();
    // The second round undoes a redo, which starts from a state built by the redo and not by the
    // clicks.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
        EXPECT_EQ(gold(), 300);
        EXPECT_THAT(hand(), ElementsAre("other", "dropTeam"));
        EXPECT_THAT(unitIds(), ElementsAre(10));
        EXPECT_THAT(pending(), IsEmpty());
        EXPECT_EQ(screen->goldClock->gold->text, "300");
        ASSERT_EQ(RedoEdit().run(), ActOutcome::done);
        EXPECT_EQ(gold(), 190);
        EXPECT_THAT(hand(), ElementsAre("other"));
        EXPECT_EQ(unitIds(), played);
        EXPECT_EQ(unit(firstNewId)->position, (HexCoord{3, 3}));
        // Redo puts the same order object back, not an equal new one.
        EXPECT_THAT(pending(), ElementsAre(order));
    }

    // With too little gold the redo still places the units and takes nothing.
    ASSERT_EQ(UndoEdit().run(), ActOutcome::done);
    // The gold is lowered after the undo has paid the price back. 50 is less than the price of
    // 110, so a charge without a check would show as -60.
    playerOf(me).gold = 50;
    ASSERT_EQ(RedoEdit().run(), ActOutcome::done);
    EXPECT_EQ(gold(), 50);
    EXPECT_EQ(unitIds(), played);
}

TEST_F(SummonMakerTest, CancellingAfterTwoOfThreePlacementsGivesEverythingBack)
{
    const auto handler = play("dropTeam", 1);
    ASSERT_TRUE(handler) << windows.trace();
    click({3, 3});
    click({4, 3});
    // With two of three units placed the handler is still waiting, so the cancel has both placed
    // units and a paid card to take back.
    ASSERT_EQ(makerOf(*handler)->summons.size(), 2u);
    ASSERT_THAT(unitIds(), ElementsAre(10, 100, 101));

    escape();
    EXPECT_EQ(stackDepth(), 0u);
    EXPECT_EQ(gold(), 300);
    EXPECT_THAT(hand(), ElementsAre("other", "dropTeam"));
    EXPECT_THAT(unitIds(), ElementsAre(10));
    EXPECT_THAT(pending(), IsEmpty());
    // The undo entry comes with the last placement, so a cancelled card leaves none.
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);
    // The ids 100 and 101 are not handed back, so the next new unit would get 102.
    EXPECT_EQ(edit->nextId, 102);
    EXPECT_THAT(traced({"refunding player"}), ElementsAre("refunding player 1 110 gold for canceling summon card"));
    EXPECT_EQ(screen->goldClock->gold->text, "300");
    EXPECT_THAT(screen->prompts, IsEmpty());
}

TEST_F(SummonMakerTest, ShortGoldOrASecondHeroRefusesTheCardBeforeAnythingIsTaken)
{
    // The description carries the price and the hero flag that the two refusals depend on; the
    // card definition written next refers to it by name.
    windows.data.write("definitions/cards/heroDropDesc.bpf", R"(A0
object SummonDesc {
    units = array { defined units/tankhero; }
    transitory = false;
    cardName = "Hero Drop";
    cardDesc = "A hero.";
    cost = 50;
    hero = true;
    category = "heroes";
}
)");
    windows.data.write("definitions/cards/heroDrop.bpf", R"(A0
object CardDefinition {
    input = object OrderInputHandler {
        maker = object SummonMaker { prompt = "place &n"; desc = defined cards/heroDropDesc; }
    }
}
)");
    giveCard("heroDrop", 2);
    const size_t cursorsBefore = WindowManager::instance()->cursors().size();

    // A hero in play, alone and then carried by a transport.
    const auto hero = place("tankhero", 20, me, {6, 4});
    EXPECT_FALSE(play("heroDrop", 2));
    // The hero leaves the field before it becomes a passenger, so the second refusal can come only
    // from looking inside the transport.
    ASSERT_TRUE(edit->removeUnit(20));
    const auto transport = std::dynamic_pointer_cast<TransportUnit>(place("transport", 21, me, {6, 4}));
    ASSERT_TRUE(transport);
    transport->passenger = hero;
    EXPECT_FALSE(play("heroDrop", 2));
    EXPECT_THAT(log->lines, ElementsAre("you can only have one hero at a time", "you can only have one hero at a time"));
    // The hero rule is checked before the charge: neither refusal has left a charging line.
    EXPECT_THAT(traced({"charging player"}), IsEmpty());
    EXPECT_EQ(gold(), 300);
    EXPECT_THAT(hand(), ElementsAre("other", "dropTeam", "heroDrop"));

    // Another player's hero does not count; short gold refuses with its own line.
    transport->setOwner(2);
    // 49 is one short of the price of 50, the nearest amount that must be refused.
    playerOf(me).gold = 49;
    log->lines.clear();
    EXPECT_FALSE(play("heroDrop", 2));
    EXPECT_THAT(log->lines, ElementsAre("not enough gold to execute card"));
    // The charge is announced before the gold is compared, so the charging line appears although
    // nothing is taken.
    EXPECT_THAT(traced({"charging player", "not enough gold"}),
        ElementsAre("charging player 1 50 gold to use summon card", "not enough gold to execute card"));
    EXPECT_EQ(gold(), 49);
    EXPECT_THAT(hand(), ElementsAre("other", "dropTeam", "heroDrop"));
    EXPECT_EQ(stackDepth(), 0u);
    // A refused card must leave no cursor behind, hence the comparison with the count from before
    // the first try.
    EXPECT_EQ(WindowManager::instance()->cursors().size(), cursorsBefore);
    EXPECT_THAT(screen->prompts, IsEmpty());

    // Enough gold and no hero of his own: the hero arrives, not transitory.
    playerOf(me).gold = 50;
    const auto handler = play("heroDrop", 2);
    ASSERT_TRUE(handler);
    EXPECT_THAT(screen->prompts, ElementsAre("place " + makerOf(*handler)->desc->units.front()->fullName));
    click({3, 3});
    const auto arrived = unit(firstNewId);
    ASSERT_TRUE(arrived);
    EXPECT_TRUE(arrived->hero);
    EXPECT_FALSE(arrived->transitory);
    EXPECT_EQ(gold(), 0);
}

TEST_F(SummonMakerTest, ACardNameThatIsNotAPlainNameRestoresNothing)
{
    // This definition really exists under the subfolder, so "sub/dropTeam" is refused for its form
    // and not because there is no such file.
    windows.data.write("definitions/cards/sub/dropTeam.bpf", "A0\nobject CardDefinition { }");
    for (const char* name : {"../cards/dropTeam", "cards/dropTeam", "sub/dropTeam", "", "drop Team"}) {
        EXPECT_FALSE(play(name, 1)) << name;
        EXPECT_EQ(gold(), 300) << name;
    }
    EXPECT_THAT(traced({"charging player"}), IsEmpty());
}

// The order made while editing, applied by the turn processing to the state the turn started
// from, puts the same units on the same hexes.
TEST_F(SummonMakerTest, TheTurnPutsTheSameUnitsOnTheSameHexes)
{
    // The turn's start: the same game, set up apart from the edit state.
    auto start = std::make_shared<HexState>();
    ASSERT_TRUE(start->setup("game", 1, "", 300, 20, {player(1, 0), player(2, 0), player(3, 1)}));
    // Both states number new units from the same id, as the edit state did when the card was
    // played.
    start->nextId = firstNewId;
    {
        std::shared_ptr<Unit> tank;
        ASSERT_TRUE(PersistableFactory::instance()->restore("units/lighttank", tank));
        tank->id = 10;
        tank->setOwner(me);
        tank->resetState();
        ASSERT_TRUE(start->insertUnit({2, 2}, 3, tank));
        Player* p = start->findPlayer(me);
        ASSERT_TRUE(p);
        p->gold = 300;
        p->addCard("other", 0);
        p->addCard("dropTeam", 1);
    }

    const auto handler = play("dropTeam", 1);
    ASSERT_TRUE(handler) << windows.trace();
    click({3, 3});
    click({4, 3});
    // (5, 4) is two steps from (3, 3) and touches only the second hex, which is enough: a
    // placement need not be next to the first one.
    click({5, 4});
    ASSERT_EQ(pending().size(), 1u);

    Orders mine;
    // The list is copied but its orders are shared, so the turn gets the very object the clicks
    // made.
    mine.orders = pending();
    HexTurner turner;
    turner.setTurn(2);
    turner.setState(start);
    turner.setDisplayFactory(std::make_shared<NullDisplayFactory>());
    start->setDisplayFactory(std::make_shared<NullDisplayFactory>());
    PlaybackEvents events;
    std::vector<int32_t> eliminated;
    ASSERT_TRUE(turner.processTurn({{me, mine}}, events, eliminated)) << windows.trace();

    for (const auto& summon : std::dynamic_pointer_cast<SummonCard>(pending().front())->hexes) {
        SCOPED_TRACE(summon.unitId);
        const auto edited = unit(summon.unitId);
        ASSERT_TRUE(edited);
        std::shared_ptr<Unit> arrived;
        // The unit is looked up by its destination, so the check does not depend on the id the
        // turn gave it.
        for (const auto& u : start->units) {
            if (u->position == summon.destination)
                arrived = u;
        }
        ASSERT_TRUE(arrived);
        EXPECT_EQ(arrived->name, edited->name);
        EXPECT_EQ(arrived->playerId, me);
        EXPECT_EQ(arrived->position, edited->position);
        EXPECT_EQ(arrived->transitory, edited->transitory);
    }
    // The turn spends the card from its own state's hand: two cards at the start, one left.
    EXPECT_EQ(start->findPlayer(me)->cards.size(), 1u);
}
