/*
 * Plays replace cards through their maker and input handler and checks the exchange of one unit
 * for another on the same hex. Playing a card charges 80 gold; choosing a unit then validates it,
 * takes it out, puts a new one in its place and leaves a ReplaceCard order. Refused choices keep
 * the handler asking, and cancelling refunds. The last test applies the same order to a copy of
 * the starting state and compares the outcome with the local preview.
 */
#include "UnitCardMakerGame.h"
#include "app/game/ReplaceMaker.h"
#include "world/cards/ReplaceCard.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using vx::HexCoord;
using vx::ReplaceMaker;

namespace {

// "refit" turns a friendly ground unit or infantry into a tank for 80 gold; "wing" an aircraft
// into a fighter; "hollow" names no unit.
class ReplaceMakerTest : public vx::test::UnitCardMakerGame {
protected:
    // The base fixture has to be set up first; the three card descriptions are then written for
    // the makers to load by code.
    void SetUp() override
    {
        UnitCardMakerGame::SetUp();
        writeDesc("refit", "object ReplaceDesc { ground = true; infantry = true; unit = defined units/tank; "
                           "cardName = \"Heavy Refit\"; cost = 80; category = damageArmor; }");
        writeDesc("wing", "object ReplaceDesc { air = true; unit = defined units/fighter; cardName = Wing; "
                          "cost = 80; category = special; }");
        writeDesc("hollow", "object ReplaceDesc { ground = true; cardName = Hollow; cost = 80; category = special; }");
    }

    std::shared_ptr<ReplaceMaker> maker(const std::string& code)
    {
        return makerOf<ReplaceMaker>(code, "Choose a unit to replace&Right click to cancel");
    }
};

} // namespace

// Takes each reason for a refusal in turn, with a unit or card made to hit just that one, and
// checks that nothing has moved, been added or been charged for good.
TEST_F(ReplaceMakerTest, RefusalsComeBeforeAnythingChanges)
{
    place("tank", 10, 1, {1, 1});
    // Player 3 is an enemy of player 1, unlike player 2, whose unit a later test replaces.
    place("tank", 11, 3, {3, 3});
    place("fighter", 12, 1, {2, 1});
    place("infantry", 13, 1, {3, 1});
    place("bunker", 14, 1, {1, 4});
    // The type is forced to 7 so that the choice matches none of the ground, air, infantry and
    // building cases and falls through to the last text.
    place("tank", 15, 1, {4, 4})->unitType = static_cast<vx::UnitType>(7);
    place("infantry", 16, 1, {5, 1}); // on the wall, where no tank can stand
    // The ids before any card is played; an old unit taken out or a new one left behind would
    // change this list.
    const auto before = unitIds(state);
    const struct {
        const char* code;
        int32_t unitId;
        const char* text;
    } cases[] = {
        {"refit", 99, "invalid unit"},
        {"refit", 11, "Heavy Refit can only be applied to friendly units"},
        {"wing", 10, "cannot be applied to ground units"},
        {"refit", 12, "cannot be applied to air units"},
        {"wing", 13, "cannot be applied to infantry"},
        {"refit", 14, "cannot be applied to buildings"},
        {"refit", 15, "unknown unit type"},
        {"hollow", 10, "invalid replacement unit"},
        {"refit", 16, "invalid terrain for unit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto made = maker(c.code);
        // Each round plays a new maker and pays 80 gold, and the escape at its end brings the
        // balance back to 500, so the cases do not affect each other.
        auto handler = play(made, c.code, {});
        std::string error;
        // The maker is asked directly for the exact text first; the click below then shows that
        // the handler reports the same refusal.
        EXPECT_FALSE(made->validateUnit(c.unitId, error));
        EXPECT_EQ(error, c.text);
        // Cleared so that the text found afterwards comes from this click and not from an earlier
        // step.
        guard.debugOutput().clear();
        choose(c.unitId);
        EXPECT_NE(trace().find(c.text), std::string::npos) << trace();
        EXPECT_TRUE(onStack(handler));
        EXPECT_FALSE(made->complete);
        EXPECT_EQ(unitIds(state), before);
        // A refusal must not use up an id. Client and server hand out ids from this counter, and a
        // gap would give the replacement different ids on the two sides.
        EXPECT_EQ(state.nextId, 100);
        escape();
        EXPECT_EQ(gold(1), 500);
    }
    // The infantry's own text ends without "units".
    std::string error;
    auto wing = maker("wing");
    // Started without a handler or a map: validating a unit by its type needs just the state.
    wing->start(&state, nullptr);
    EXPECT_FALSE(wing->validateUnit(13, error));
    EXPECT_EQ(error, "cannot be applied to infantry");
}

// Any friendly unit may be chosen, not just the player's own, but the new unit belongs to whoever
// played the card.
TEST_F(ReplaceMakerTest, ATeammatesUnitIsReplacedByTheLocalPlayersAndUndoSwapsBack)
{
    auto old = place("infantry", 10, 2, {2, 2}, 5);
    // A damaged unit makes the difference visible: the newcomer starts with full hit points, and
    // undo must bring back the 7.
    old->remainingHp = 7;
    auto made = maker("refit");
    auto handler = play(made, "refit", {});
    EXPECT_EQ(handler->promptText, "Choose a unit to replace&Right click to cancel");
    choose(10);
    EXPECT_FALSE(onStack(handler));

    // The state's next id was 100, so the newcomer gets 100 and the counter moves on to 101.
    auto fresh = unit(100);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->name, "tank");
    EXPECT_EQ(fresh->playerId, 1u);
    EXPECT_EQ(fresh->position, HexCoord(2, 2));
    EXPECT_EQ(fresh->orientation, 3);
    EXPECT_EQ(fresh->remainingHp, fresh->hitpoints);
    EXPECT_EQ(state.nextId, 101);
    EXPECT_FALSE(unit(10));
    ASSERT_EQ(pending().size(), 1u);
    auto order = std::dynamic_pointer_cast<vx::ReplaceCard>(pending()[0]);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->oldUnitId, 10u);
    EXPECT_EQ(order->newUnitId, 100u);
    EXPECT_EQ(gold(1), 420);

    // The player gives the newcomer a path; undo and redo leave it without orders.
    ASSERT_TRUE(fresh->appendPathHex({3, 2}));
    // Twice, because a second undo and redo work on units that have already been taken out and put
    // back once.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(undo());
        // The same object returns, not a copy, so its hit points and owner come back with it.
        EXPECT_EQ(unit(10), old);
        EXPECT_EQ(old->position, HexCoord(2, 2));
        EXPECT_EQ(old->remainingHp, 7);
        EXPECT_EQ(old->playerId, 2u);
        EXPECT_FALSE(unit(100));
        EXPECT_EQ(gold(1), 500);
        EXPECT_EQ(handSize(1), 1u);
        EXPECT_TRUE(pending().empty());

        ASSERT_TRUE(redo());
        EXPECT_EQ(unit(100), fresh);
        EXPECT_EQ(fresh->position, HexCoord(2, 2));
        EXPECT_EQ(fresh->orientation, 3);
        EXPECT_TRUE(fresh->getPath().empty());
        EXPECT_FALSE(unit(10));
        EXPECT_EQ(gold(1), 420);
        EXPECT_EQ(handSize(1), 0u);
        EXPECT_EQ(pending().size(), 1u);
        // Redo puts unit 100 back under its old id; taking a new one would move the counter to
        // 102.
        EXPECT_EQ(state.nextId, 101);
    }
}

// The card was paid for but no unit chosen, so there is gold and a card to return and no undo
// record to leave.
TEST_F(ReplaceMakerTest, CancelBeforeAnyUnitOnlyRefunds)
{
    place("tank", 10, 1, {1, 1});
    auto made = maker("refit");
    auto handler = play(made, "refit", {});
    EXPECT_EQ(gold(1), 420);
    escape();
    EXPECT_FALSE(onStack(handler));
    EXPECT_EQ(gold(1), 500);
    EXPECT_EQ(handSize(1), 1u);
    EXPECT_THAT(unitIds(state), ElementsAre(10));
    EXPECT_TRUE(pending().empty());
    EXPECT_EQ(vx::UndoStack::instance()->undoCount(), 0u);
}

// A newcomer that cannot be put down (here: its display cannot be made) leaves the old unit in
// play on its hex; the card keeps asking.
TEST_F(ReplaceMakerTest, AFailedInsertionPutsTheOldUnitBack)
{
    auto old = place("infantry", 10, 1, {2, 2});
    ASSERT_TRUE(old->appendPathHex({3, 2}));
    // Makes the insertion fail after validation has passed, at a point where the old unit is
    // already being exchanged.
    displays->refusedName = "units/tank";
    auto made = maker("refit");
    auto handler = play(made, "refit", {10});
    EXPECT_NE(trace().find("failed inserting unit for replace"), std::string::npos) << trace();
    EXPECT_TRUE(onStack(handler));
    EXPECT_FALSE(made->complete);
    EXPECT_EQ(unit(10), old);
    EXPECT_EQ(old->position, HexCoord(2, 2));
    // The path given above has to survive the failed exchange as well as the position.
    EXPECT_EQ(old->getPath().size(), 1u);
    EXPECT_FALSE(unit(100));
    EXPECT_EQ(state.nextId, 100);
    escape();
    EXPECT_EQ(gold(1), 500);
    EXPECT_EQ(unit(10), old);
}

TEST_F(ReplaceMakerTest, TheServersTurnGivesWhatThePreviewShowed)
{
    place("infantry", 10, 2, {2, 2});
    place("tank", 11, 1, {1, 4});
    giveCard(1, 4, "refit");
    // Taken before the card is played, so it still holds unit 10, the card in hand and the full
    // gold, as the server would see the start of the turn.
    const auto start = snapshot();
    play(maker("refit"), "refit", {10});
    ASSERT_EQ(pending().size(), 1u);

    resolve(start, pending()[0]);
    // Both sides should hold units 11 and 100. Equal ids matter because later orders name units by
    // id.
    EXPECT_EQ(unitIds(*start), unitIds(state));
    auto served = unitIn(*start, 100);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->name, unit(100)->name);
    EXPECT_EQ(served->playerId, unit(100)->playerId);
    EXPECT_EQ(served->position, unit(100)->position);
    EXPECT_EQ(served->remainingHp, unit(100)->remainingHp);
    EXPECT_EQ(start->nextId, state.nextId);
}
