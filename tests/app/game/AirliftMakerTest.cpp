/*
 * Plays airlift cards through the order input and compares what the player sees with what the turn
 * later does. The fixture supplies two card definitions and a unit layout; a case then calls
 * edit() and play(), and feeds clicks that alternate between a unit and its destination hex. The
 * preview moves the units as the hexes are clicked, while the order itself is read from the
 * pending list after the input stack has run processPending(). From there a case resolves the
 * order and compares states, or undoes and redoes it to see units, buffs, gold and hand change
 * together.
 */
#include "MakerGame.h"

#include "app/game/AirliftMaker.h"
#include "world/DisableBuff.h"
#include "world/cards/AirliftCard.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace vx::test {
namespace {

using ::testing::ElementsAre;

// Own ground units 10 and 11, the teammate's ground unit 12, own infantry 13, building 14, an
// immobilized ground unit 15 and an air unit 16; the enemy's unit 20. "lift" carries two ground
// or air units anywhere and gives them its "Jet" buff; "chain" sets its second unit down next to
// the first.
class AirliftMakerTest : public MakerGame {
protected:
    // The base fixture has to be set up first, since card() writes through its data member and the
    // layout is handed to its units member.
    void SetUp() override
    {
        MakerGame::SetUp();
        // A fatal assertion only leaves the function it stands in, so a failure in the base
        // SetUp() comes back here like a normal return. Without this check the lines below would
        // go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // With visibilityRequired off and no adjacency rule, a free hex anywhere on the map is a
        // legal destination. Infantry and buildings are not switched on, which is what the
        // refusals of units 13 and 14 rely on.
        card("lift", "count = 2; placement = object PlacementHex { visibilityRequired = false; } ground = true; air = true; "
                     "buff = object SpeedBuff { percentage = vec2i(3, 2); name = Jet; transitory = true; timeToLive = 4; } "
                     "cost = 60; category = movementTransport;");
        // No air key here, so the air unit 16 is refused by this card though "lift" would take it.
        card("chain", "count = 2; placement = object PlacementHex { adjacentToPrevious = true; visibilityRequired = false; } "
                      "ground = true; cost = 30; category = movementTransport;");
        // Unit 21 of player 4 is clicked by no case, but it still occupies (7, 5), so freeHexes()
        // leaves that hex out.
        units = [](HexState& s) {
            addUnit(s, 10, 1, {1, 1});
            addUnit(s, 11, 1, {2, 1});
            addUnit(s, 12, 2, {3, 1});
            addUnit(s, 13, 1, {1, 3}, UnitType::Infantry);
            addUnit(s, 14, 1, {2, 3}, UnitType::Building);
            auto stuck = addUnit(s, 15, 1, {3, 3});
            auto disable = std::make_shared<DisableBuff>();
            // Immobility comes from a buff with disableMove set. Unit 15 is otherwise an own
            // ground unit that "lift" accepts, so this buff alone causes its refusal.
            disable->disableMove = true;
            stuck->addBuff(disable);
            addUnit(s, 16, 1, {4, 1}, UnitType::Air);
            addUnit(s, 20, 3, {6, 4});
            addUnit(s, 21, 4, {7, 5});
        };
    }
    // Writes two definitions that must agree on the name: the descriptor with the card's numbers,
    // and the card whose maker refers to it as "defined cards/<code>Desc". The keys are pasted
    // into the object body unchanged, so each one needs its own closing semicolon.
    void card(const std::string& code, const std::string& keys)
    {
        data.write("definitions/cards/" + code + "Desc.bpf", "A0\nobject AirliftDesc { " + keys + " }");
        data.write("definitions/cards/" + code + ".bpf",
                   "A0\nobject CardDefinition { input = object OrderInputHandler { maker = object AirliftMaker { "
                   "desc = defined cards/" + code + "Desc; unitPrompt = \"Pick a unit\"; hexPrompt = \"Pick a hex\"; } } }");
    }
    // Needs a handler, so call it after play(). The cast to a reference throws std::bad_cast if
    // the card was given another kind of maker.
    AirliftMaker& maker() { return dynamic_cast<AirliftMaker&>(*handler->maker); }
    std::vector<HexCoord> sortedAllowed()
    {
        // Sorts a copy, so the handler's own list keeps its order and the comparison with
        // freeHexes() does not depend on it.
        std::vector<HexCoord> hexes = handler->allowedHexes.hexes;
        std::sort(hexes.begin(), hexes.end());
        return hexes;
    }
    // Every map hex no unit stands on, but `taken`.
    std::vector<HexCoord> freeHexes(const std::vector<HexCoord>& taken)
    {
        std::vector<HexCoord> all;
        map->listHexes(all);
        std::vector<HexCoord> free;
        for (const HexCoord& hex : all) {
            // Positions are read from the previewed state. Once unit 10 has jumped from (1, 1) to
            // (5, 2), the scan excludes (5, 2) by itself but no longer (1, 1); a caller who wants
            // that hex kept out passes it in `taken`.
            const bool occupied = std::any_of(state().units.begin(), state().units.end(),
                                              [&](const auto& u) { return u->position == hex; });
            if (!occupied && std::find(taken.begin(), taken.end(), hex) == taken.end())
                free.push_back(hex);
        }
        std::sort(free.begin(), free.end());
        return free;
    }
};

TEST_F(AirliftMakerTest, TwoUnitsPromptedUnitHexUnitHexJumpWithTheCardsBuffAndTheOrderPlaysTheSame)
{
    edit("lift");
    unit(10)->orientation = 4;
    ASSERT_TRUE(play("lift"));
    EXPECT_TRUE(traced("charging player 1 60 gold to use airlift card")) << trace();
    // Payment and removal from the hand happen when the card is played, before a unit is chosen.
    // This is why a later cancel has to give both back.
    EXPECT_EQ(me().gold, startGold - 60);
    EXPECT_TRUE(me().cards.empty());
    EXPECT_EQ(handler->promptText, "Pick a unit (1/2)");
    EXPECT_EQ(handler->inputKind, UnitInput);

    clickUnit(10);
    EXPECT_EQ(handler->promptText, "Pick a hex (1/2)");
    EXPECT_EQ(handler->inputKind, HexInput);
    // Nothing has moved yet, so unit 10's own hex is excluded simply because the unit still stands
    // on it.
    EXPECT_EQ(sortedAllowed(), freeHexes({}));
    clickHex({5, 2});
    EXPECT_EQ(unit(10)->position, HexCoord(5, 2));
    EXPECT_EQ(unit(10)->orientation, 4) << "a jump keeps the facing";
    EXPECT_EQ(handler->promptText, "Pick a unit (2/2)");

    // The teammate's unit may be carried too; its hex is asked for with the first destination
    // taken, and the first unit's old hex stays taken as well: it is still there when the turn starts.
    clickUnit(12);
    EXPECT_EQ(handler->promptText, "Pick a hex (2/2)");
    EXPECT_EQ(sortedAllowed(), freeHexes({{1, 1}}));
    // A refused hex does not drop the chosen unit: the next click on (6, 1) still completes the
    // move of unit 12.
    clickHex({1, 1});
    EXPECT_EQ(log->lines.back(), "hex is not empty");
    clickHex({6, 1});
    EXPECT_TRUE(handler->done);
    InputHandlerStack::instance()->processPending();
    ASSERT_EQ(pending().size(), 1u);
    auto order = std::dynamic_pointer_cast<AirliftCard>(pending().front());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->cardCode, "lift");
    EXPECT_EQ(order->cardSlot, slot);
    ASSERT_EQ(order->moves.size(), 2u);
    // Moves keep the order of the clicks, so index 0 is unit 10 and index 1 the teammate's unit
    // 12.
    EXPECT_EQ(order->moves[0].unitId, 10);
    EXPECT_EQ(order->moves[0].destination, HexCoord(5, 2));
    EXPECT_EQ(order->moves[1].unitId, 12);
    EXPECT_EQ(order->moves[1].destination, HexCoord(6, 1));
    // Both carry the descriptor's own buff object.
    for (int32_t id : {10, 12}) {
        ASSERT_EQ(unit(id)->buffs.buffs.size(), 1u) << id;
        // Comparing shared pointers compares addresses, so an equal copy of the buff would fail
        // here.
        EXPECT_EQ(unit(id)->buffs.buffs.front(), maker().desc->buff) << id;
    }

    // The turn plays the order as the preview showed it, and the outside-order checks pass it.
    auto after = resolve("lift", {order});
    expectNoCardCancelled();
    // The loop covers the units the card did not touch as well, so an unintended move elsewhere
    // shows up too. For buffs only the number is compared.
    for (const auto& shown : state().units) {
        std::shared_ptr<Unit> played;
        ASSERT_TRUE(after->findUnit(shown->id, played));
        EXPECT_EQ(played->position, shown->position) << shown->id;
        EXPECT_EQ(played->buffs.buffs.size(), shown->buffs.buffs.size()) << shown->id;
    }
    // The preview stands at startGold - 60 with an empty hand, and the turn must end at the same
    // figures.
    EXPECT_EQ(after->findPlayer(local)->gold, me().gold);
    EXPECT_EQ(after->findPlayer(local)->cards.size(), me().cards.size());
}

TEST_F(AirliftMakerTest, RefusalsComeInTheirOrderAndChangeNothing)
{
    // Rows using "skyhook" and "nightDrop" depend on cards defined outside this fixture.
    // ElementsAre with a single text also demands that a refused click logs exactly one line, so a
    // unit failing several rules must stop at the first.
    const struct {
        const char* code;
        int32_t unitId;
        const char* refusal;
    } cases[] = {
        {"lift", 20, "only friendly units can be airlifted"},
        {"chain", 16, "cannot be used on air units"},
        {"lift", 13, "cannot be used on infantry units"},
        {"lift", 14, "cannot be used on buildings"},
        {"lift", 15, "unit is immobilized"},
        {"skyhook", 16, "cannot be used on air units"},
        {"nightDrop", 10, "cannot be used on ground units"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(unitRefusal(c.code, c.unitId), ElementsAre(c.refusal)) << c.code << " " << c.unitId;

    // A unit already carried by the card, and a second hex that must be next to the first.
    edit("chain");
    ASSERT_TRUE(play("chain"));
    clickUnit(10);
    clickHex({5, 2});
    // The card now waits for its second unit, and unit 10 already stands on its new hex (5, 2).
    clickUnit(10);
    EXPECT_EQ(log->lines.back(), "unit is already being airlifted");
    clickUnit(11);
    // The adjacency is measured from (5, 2), the hex used before: (1, 5) is four columns away and
    // refused, while (5, 3) is accepted for the same unit 11.
    clickHex({1, 5});
    EXPECT_EQ(log->lines.back(), "hex must be next to a previous used hex");
    clickHex({5, 3});
    EXPECT_TRUE(handler->done);
}

TEST_F(AirliftMakerTest, UndoPutsUnitsBackWithTheirOrdersWithoutTheBuffAndRedoMovesThemAgain)
{
    edit("lift");
    // These pointers are kept through all the undo and redo steps below, so the checks need the
    // units to be changed in place, not replaced by new objects.
    auto ten = unit(10);
    auto twelve = unit(12);
    // The two units get different orders, a path with a target here and a pursuit below, so undo
    // has to restore what belonged to each.
    ten->path = {{1, 2}, {1, 3}};
    ten->target = 20;
    ten->movement = MovementMode::PathTarget;
    twelve->target = 20;
    twelve->movement = MovementMode::Pursuit;
    twelve->lastKnownPosition = {6, 4};
    auto other = std::make_shared<DisableBuff>();
    twelve->addBuff(other);

    ASSERT_TRUE(play("lift"));
    clickUnit(10);
    clickHex({5, 2});
    clickUnit(12);
    clickHex({6, 1});
    InputHandlerStack::instance()->processPending();
    ASSERT_EQ(pending().size(), 1u);
    // A jump discards the orders a unit had: path and target are emptied and the movement mode
    // falls back to Path.
    EXPECT_TRUE(ten->path.empty());
    EXPECT_EQ(ten->target, 0);
    EXPECT_EQ(twelve->movement, MovementMode::Path);

    // The first undo reverses the original play, the second reverses a redo. A redo that failed to
    // remember the old orders would only be noticed in the second round.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(undo());
        EXPECT_TRUE(pending().empty());
        EXPECT_EQ(me().gold, startGold);
        ASSERT_EQ(me().cards.size(), 1u);
        EXPECT_EQ(me().cards.front().code, "lift");
        EXPECT_EQ(ten->position, HexCoord(1, 1));
        EXPECT_EQ(ten->path, (std::vector<HexCoord>{{1, 2}, {1, 3}}));
        EXPECT_EQ(ten->movement, MovementMode::PathTarget);
        EXPECT_EQ(ten->target, 20);
        EXPECT_TRUE(ten->buffs.buffs.empty());
        EXPECT_EQ(twelve->position, HexCoord(3, 1));
        EXPECT_EQ(twelve->movement, MovementMode::Pursuit);
        EXPECT_EQ(twelve->target, 20);
        ASSERT_EQ(twelve->buffs.buffs.size(), 1u) << "only the card's buff leaves";
        EXPECT_EQ(twelve->buffs.buffs.front(), other);
        EXPECT_TRUE(traced("refunding player 1 60 gold for canceling airlift card"));

        ASSERT_TRUE(redo());
        ASSERT_EQ(pending().size(), 1u);
        EXPECT_EQ(me().gold, startGold - 60);
        EXPECT_TRUE(me().cards.empty());
        EXPECT_EQ(ten->position, HexCoord(5, 2));
        EXPECT_TRUE(ten->path.empty());
        EXPECT_EQ(ten->target, 0);
        EXPECT_EQ(twelve->position, HexCoord(6, 1));
        EXPECT_EQ(twelve->movement, MovementMode::Path);
        // One is the DisableBuff the unit had before, the other the card's buff put on again.
        EXPECT_EQ(twelve->buffs.buffs.size(), 2u);
    }
}

TEST_F(AirliftMakerTest, EscapeWhileAUnitWaitsForItsHexRefundsAndLeavesItWhereItWas)
{
    edit("lift");
    ASSERT_TRUE(play("lift"));
    // Unit 10 is chosen but has no destination, so the card is cancelled halfway through a move.
    clickUnit(10);
    escape();
    EXPECT_TRUE(traced("order input cancelled"));
    EXPECT_EQ(unit(10)->position, HexCoord(1, 1));
    EXPECT_EQ(me().gold, startGold);
    EXPECT_EQ(me().cards.size(), 1u);
    EXPECT_TRUE(pending().empty());
    // A cancelled card leaves no undo record, so there is nothing left that could refund it again.
    EXPECT_EQ(UndoStack::instance()->undoCount(), 0u);

    // Without the gold the card is refused and costs nothing.
    me().gold = 59;
    // play() returns true even when the card is refused; the refusal is seen in the handler's
    // state.
    ASSERT_TRUE(play("lift"));
    EXPECT_EQ(handler->state, OrderInputState::Failed);
    EXPECT_EQ(me().gold, 59);
    EXPECT_EQ(me().cards.size(), 1u);
    EXPECT_TRUE(log->lines.empty()) << "refused silently";
}

} // namespace
} // namespace vx::test
