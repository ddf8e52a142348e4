/*
 * Checks cards that put an infantry unit into a newly made transport on the same hex. Choosing a
 * unit takes it off the field, makes it the transport's passenger and clears its orders; one
 * pending order then holds the ids of both. Undo has to bring back the same unit object with its
 * path, target and movement mode, and a transport that cannot be put down must leave everything as
 * it was. The last test resolves the order on a snapshot and compares the result with the preview.
 */
#include "UnitCardMakerGame.h"
#include "app/game/TransportMaker.h"
#include "world/MarkBuff.h"
#include "world/TransportUnit.h"
#include "world/cards/TransportCard.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using vx::HexCoord;
using vx::MovementMode;
using vx::TransportMaker;
using vx::TransportUnit;

namespace {

// "truck" puts a friendly infantry unit into a transport for 60 gold; "rescue" marked infantry
// too; "empty" names no transport.
class TransportMakerTest : public vx::test::UnitCardMakerGame {
protected:
    void SetUp() override
    {
        UnitCardMakerGame::SetUp();
        writeDesc("truck", "object TransportDesc { transport = defined units/transport; cardName = \"Truck Lift\"; "
                           "cost = 60; category = movementTransport; }");
        writeDesc("rescue", "object TransportDesc { marked = true; transport = defined units/transport; "
                            "cardName = Rescue; cost = 60; category = movementTransport; }");
        writeDesc("empty", "object TransportDesc { cardName = Empty; cost = 60; category = movementTransport; }");
    }

    std::shared_ptr<TransportMaker> maker(const std::string& code)
    {
        return makerOf<TransportMaker>(code, "Choose an infantry unit to board");
    }
};

} // namespace

TEST_F(TransportMakerTest, RefusalsKeepAskingAndChangeNothing)
{
    place("infantry", 10, 1, {1, 1});
    place("infantry", 11, 3, {3, 3});
    place("tank", 12, 1, {2, 1});
    // Unit 13 belongs to a teammate, which counts as friendly, so only its mark can be the reason
    // it is refused. Unit 11 is the enemy's.
    place("infantry", 13, 2, {1, 4})->addBuff(std::make_shared<vx::MarkBuff>());
    const auto before = unitIds(state);
    const struct {
        const char* code;
        int32_t unitId;
        const char* text;
    } cases[] = {
        {"truck", 99, "invalid unit"},
        {"truck", 11, "Truck Lift can only be applied to friendly units"},
        {"truck", 12, "only infantry units can use the transport"},
        {"truck", 13, "cannot be applied to marked units"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto made = maker(c.code);
        auto handler = play(made, c.code, {});
        // Text from the earlier cases is dropped, so a match below belongs to this choice.
        guard.debugOutput().clear();
        choose(c.unitId);
        EXPECT_NE(trace().find(c.text), std::string::npos) << trace();
        EXPECT_TRUE(onStack(handler));
        EXPECT_FALSE(made->complete);
        EXPECT_EQ(unitIds(state), before);
        // Each case pays for a card of its own, so it is cancelled before the next one starts and
        // the gold is back at 500.
        escape();
        EXPECT_EQ(gold(1), 500);
    }
    // A card for marked units takes the marked infantry.
    std::string error;
    auto rescue = maker("rescue");
    // No card is played here: the maker is started on the state by hand and only its answer about
    // the unit is asked for.
    rescue->start(&state, nullptr);
    EXPECT_TRUE(rescue->validateUnit(13, error)) << error;
}

TEST_F(TransportMakerTest, TheInfantryBoardsAndUndoGivesItBackItsOrders)
{
    place("infantry", 20, 3, {7, 5});
    const struct {
        const char* name;
        MovementMode mode;
    } cases[] = {
        {"path", MovementMode::Path}, {"target", MovementMode::PathTarget}, {"pursuit", MovementMode::Pursuit}};
    int32_t id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearTurn();
        // Ids 10, 11 and 12 stand in columns 0, 2 and 4, so the paths down the columns never share
        // a hex with an earlier case.
        const HexCoord hex(2 * (id - 10), 1);
        auto infantry = place("infantry", id, 2, hex, 5); // a teammate's unit
        // The path and target cases walk two hexes, and the target case also has a unit to fire
        // at. Pursuit has a target and no path, so between them the cases fill the fields an undo
        // must restore.
        if (c.mode != MovementMode::Pursuit) {
            ASSERT_TRUE(infantry->appendPathHex({hex.x, 2}));
            ASSERT_TRUE(infantry->appendPathHex({hex.x, 3}));
        }
        if (c.mode == MovementMode::PathTarget)
            infantry->setPriorityTarget(20, state.units);
        if (c.mode == MovementMode::Pursuit) {
            infantry->target = 20;
            infantry->movement = MovementMode::Pursuit;
        }
        // A copy from before the play, because boarding empties the unit's own path and target.
        const vx::UnitOrders before = infantry->getOrders();
        // The transport will get the state's next free id, so that id has to be read before the
        // card uses it up.
        const int32_t transportId = state.nextId;

        auto made = maker("truck");
        auto handler = play(made, "truck", {id});
        EXPECT_FALSE(onStack(handler));
        auto transport = std::dynamic_pointer_cast<TransportUnit>(unit(transportId));
        ASSERT_TRUE(transport);
        // The transport belongs to the player of the card, although its passenger is a teammate's.
        EXPECT_EQ(transport->playerId, 1u);
        EXPECT_EQ(transport->position, hex);
        EXPECT_EQ(transport->orientation, 3);
        EXPECT_EQ(transport->remainingHp, transport->hitpoints);
        EXPECT_EQ(transport->passenger, infantry);
        // A passenger is no longer found by its id in the state; it is reached only through the
        // transport.
        EXPECT_FALSE(unit(id));
        EXPECT_TRUE(infantry->getPath().empty());
        EXPECT_EQ(infantry->movement, MovementMode::Path);
        EXPECT_EQ(state.nextId, transportId + 1);
        ASSERT_EQ(pending().size(), 1u);
        auto order = std::dynamic_pointer_cast<vx::TransportCard>(pending()[0]);
        ASSERT_TRUE(order);
        EXPECT_EQ(order->passengerId, static_cast<uint32_t>(id));
        EXPECT_EQ(order->transportId, static_cast<uint32_t>(transportId));

        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(undo());
            EXPECT_EQ(unit(id), infantry);
            EXPECT_FALSE(unit(transportId));
            EXPECT_EQ(infantry->position, hex);
            EXPECT_EQ(infantry->getPath(), before.path);
            EXPECT_EQ(infantry->target, before.target);
            EXPECT_EQ(infantry->movement, before.movement);
            // The orders return to the infantry and are not left on the transport, which would
            // carry them into the redo.
            EXPECT_TRUE(transport->getPath().empty());
            EXPECT_EQ(gold(1), 500);
            EXPECT_TRUE(pending().empty());

            ASSERT_TRUE(redo());
            // Redo brings back the same transport under the same id, so the ids in the pending
            // order still fit.
            EXPECT_EQ(unit(transportId), transport);
            EXPECT_FALSE(unit(id));
            EXPECT_EQ(transport->passenger, infantry);
            EXPECT_TRUE(infantry->getPath().empty());
            EXPECT_EQ(infantry->target, 0);
            EXPECT_EQ(gold(1), 440);
            EXPECT_EQ(pending().size(), 1u);
        }
        ++id;
        // The case ends after a redo, with the card paid and 440 left. The next case expects 500
        // again after its undo.
        playerOf(1).gold = 500;
    }
}

TEST_F(TransportMakerTest, CancelBeforeAnyUnitOnlyRefunds)
{
    place("infantry", 10, 1, {1, 1});
    auto handler = play(maker("truck"), "truck", {});
    // The card is paid for as soon as it starts: 500 - 60 = 440, before a unit is chosen.
    EXPECT_EQ(gold(1), 440);
    escape();
    EXPECT_FALSE(onStack(handler));
    EXPECT_EQ(gold(1), 500);
    EXPECT_EQ(handSize(1), 1u);
    EXPECT_THAT(unitIds(state), ElementsAre(10));
    EXPECT_EQ(vx::UndoStack::instance()->undoCount(), 0u);
}

// The infantry stays in play with its orders, and no order is made, when the card has no
// transport, when the transport cannot stand on the hex, or when its insertion is refused.
TEST_F(TransportMakerTest, ATransportThatCannotBePutDownLeavesThePassengerInPlay)
{
    const struct {
        const char* name;
        const char* code;
        HexCoord hex;
        const char* refusedDisplay;
    } cases[] = {
        {"no transport", "empty", {1, 1}, ""},
        {"terrain", "truck", {5, 1}, ""}, // the wall: infantry stands there, a transport cannot
        {"insertion", "truck", {3, 3}, "units/transport"},
    };
    int32_t id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        displays->refusedName = "";
        auto infantry = place("infantry", id, 1, c.hex);
        const HexCoord next(c.hex.x, c.hex.y + 1);
        // The path gives the infantry something to lose: a boarding that cleared its orders and
        // then failed would show in the path check below.
        ASSERT_TRUE(infantry->appendPathHex(next));
        // The display is refused only from here on, after the infantry has been placed, so it is
        // the transport's insertion that fails.
        displays->refusedName = c.refusedDisplay;
        auto made = maker(c.code);
        auto handler = play(made, c.code, {id});
        // The three causes end in the same message, so the table needs no text of its own.
        EXPECT_NE(trace().find("failed adding unit"), std::string::npos) << trace();
        // The handler stays open after the failure, so the player can choose another unit or
        // cancel for the refund.
        EXPECT_TRUE(onStack(handler));
        EXPECT_FALSE(made->complete);
        EXPECT_EQ(unit(id), infantry);
        EXPECT_EQ(infantry->position, c.hex);
        EXPECT_EQ(infantry->getPath(), std::vector<HexCoord>{next});
        // The failed try uses up no id: the next transport would still be 100, and each case
        // starts from the same number.
        EXPECT_EQ(state.nextId, 100);
        EXPECT_FALSE(unit(100));
        escape();
        EXPECT_TRUE(pending().empty());
        EXPECT_EQ(gold(1), 500);
        ++id;
    }
}

TEST_F(TransportMakerTest, TheServersTurnGivesWhatThePreviewShowed)
{
    place("infantry", 10, 1, {2, 2});
    place("tank", 11, 1, {1, 4});
    // The snapshot must already hold the card, because the turn takes it from the hand of the
    // state it starts from.
    giveCard(1, 4, "truck");
    const auto start = snapshot();
    play(maker("truck"), "truck", {10});
    ASSERT_EQ(pending().size(), 1u);

    resolve(start, pending()[0]);
    EXPECT_EQ(unitIds(*start), unitIds(state));
    // The infantry's id 10 is gone from the list and the transport's 100 has joined the tank.
    // Fixed ids also rule out two states that agree because nothing happened.
    EXPECT_THAT(unitIds(state), ElementsAre(11, 100));
    auto served = std::dynamic_pointer_cast<TransportUnit>(unitIn(*start, 100));
    // The cast comes first in the test, so a missing transport fails here and its passenger is not
    // read.
    ASSERT_TRUE(served && served->passenger);
    EXPECT_EQ(served->passenger->id, 10);
    EXPECT_EQ(served->position, unit(100)->position);
    EXPECT_EQ(served->playerId, unit(100)->playerId);
}
