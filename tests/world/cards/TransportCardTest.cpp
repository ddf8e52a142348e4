/*
 * Plays transport cards, which take an infantry unit out of play and put a transport carrying it
 * on the same hex. The tests follow both units: the transport belongs to the acting player and
 * gets a new id, while the passenger stays the same object with its own id and owner. Refusals
 * return true with one message and cancel the transport's id. Broken descriptors and failed
 * insertions return false, and in both cases the infantry must still be in play afterwards.
 */
#include "UnitCardFixture.h"

#include "world/MarkBuff.h"
#include "world/TransportUnit.h"
#include "world/cards/TransportCard.h"

using vx::HexCoord;
using vx::TransportCard;
using vx::TransportUnit;

namespace {

// "truck" puts a friendly infantry unit into a transport for 75 gold; "spotter" does the same
// for marked infantry too.
class TransportCardTest : public vx::test::UnitCardFixture {
protected:
    void SetUp() override
    {
        UnitCardFixture::SetUp();
        truck("truck", false, 75);
        truck("spotter", true, 75);
        giveCard(1, 6, "truck");
    }
    // The code is a parameter so that one text serves both cards, and a second call with the same
    // code replaces the price for the next play.
    void truck(const std::string& code, bool marked, int cost)
    {
        writeDesc(code, "object TransportDesc { marked = " + std::string(marked ? "true" : "false") +
                            "; transport = defined units/transport; cardName = \"Truck\"; cost = " +
                            std::to_string(cost) + "; category = \"movementTransport\"; }");
    }
    // Transport id 60 is the name the player's later orders would use. The state picks the real id
    // itself, 100 on a first play.
    static TransportCard card(uint32_t passengerId, const std::string& code = "truck")
    {
        TransportCard c;
        c.cardCode = code;
        c.cardSlot = 6;
        c.passengerId = passengerId;
        c.transportId = 60;
        return c;
    }
};

} // namespace

TEST_F(TransportCardTest, TeammatesInfantryRidesInTheActingPlayersTransport)
{
    auto infantry = place("infantry", 10, 2, {2, 2}, 5);
    infantry->remainingHp = 9;
    // Without a path set beforehand, the check below that boarding clears the passenger's orders
    // would pass for nothing.
    ASSERT_TRUE(infantry->appendPathHex({3, 2}));
    TransportCard c = card(10);
    ASSERT_TRUE(apply(c));

    // The cast succeeds only for the class that can carry a passenger, so a plain unit made from
    // the descriptor would stop the test here.
    auto transport = std::dynamic_pointer_cast<TransportUnit>(unit(100));
    ASSERT_TRUE(transport);
    EXPECT_EQ(transport->playerId, 1u);
    EXPECT_EQ(transport->position, HexCoord(2, 2));
    EXPECT_EQ(transport->orientation, 3);
    EXPECT_EQ(transport->remainingHp, transport->hitpoints);
    // Pointer equality: the passenger is the very unit that was on the field, not a copy restored
    // from its definition.
    EXPECT_EQ(transport->passenger, infantry);
    // The passenger is out of play, keeps its id, owner and hit points, and has no orders.
    EXPECT_FALSE(unit(10));
    EXPECT_EQ(infantry->id, 10);
    EXPECT_EQ(infantry->playerId, 2u);
    EXPECT_EQ(infantry->remainingHp, 9);
    EXPECT_TRUE(infantry->getPath().empty());
    EXPECT_EQ(ids.resolve(60), 100);
    EXPECT_EQ(gold(1), 425);
    EXPECT_EQ(handSize(1), 0u);
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"remove 10", "add 100"}));
    auto added = std::dynamic_pointer_cast<vx::PlaybackAddUnit>(events[1]);
    std::shared_ptr<vx::Unit> carried;
    // The unit in the playback event must bring its passenger along, since the event before it has
    // removed unit 10 from play.
    ASSERT_TRUE(added->unit->getPassenger(carried));
    EXPECT_EQ(carried->id, 10);
}

TEST_F(TransportCardTest, RefusalsLeaveTheStateAndDropTheTransportId)
{
    place("infantry", 10, 1, {1, 1});
    place("infantry", 11, 3, {3, 3});
    place("tank", 12, 1, {4, 4});
    place("infantry", 13, 1, {5, 1}); // on the wall, where no transport can stand
    // Of the infantry here only unit 10 is marked. Unit 14 is friendly, unmarked and off the wall,
    // so the case with a price of 501 gets as far as the funds check.
    unit(10)->addBuff(std::make_shared<vx::MarkBuff>());
    place("infantry", 14, 1, {2, 4});
    struct Case {
        uint32_t passengerId;
        int cost;
        const char* message;
    };
    const Case cases[] = {
        {99, 75, "transport card cancelled -- infantry unit no longer exists"},
        {11, 75, "transport card cancelled -- can only be applied to friendly units"},
        {10, 75, "transport card cancelled -- unable to apply to marked units"},
        {12, 75, "transport card cancelled -- only infantry can board a transport"},
        {13, 75, "transport card cancelled -- transport cannot enter hex terrain"},
        {14, 501, "transport card cancelled -- insufficient funds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        truck("truck", false, c.cost);
        events.clear();
        // Every case uses transport id 60, so a cancellation left from the case before would hide
        // one that is missing now.
        ids.cancelled.clear();
        TransportCard t = card(c.passengerId);
        ASSERT_TRUE(apply(t));
        EXPECT_EQ(eventLines(), std::vector<std::string>{std::string("message 1: ") + c.message});
        EXPECT_EQ(ids.resolve(60), 0);
        EXPECT_EQ(state.units.size(), 5u);
        EXPECT_EQ(gold(1), 500);
        EXPECT_EQ(handSize(1), 1u);
    }

    // A descriptor that allows marked units takes the marked infantry.
    giveCard(1, 6, "spotter");
    events.clear();
    // This is the unit the loop saw refused for its mark. Its transport still gets id 100, because
    // none of the refusals used up an id.
    TransportCard marked = card(10, "spotter");
    ASSERT_TRUE(apply(marked));
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"remove 10", "add 100"}));
}

TEST_F(TransportCardTest, BrokenDescriptorFailsBeforeAnyChange)
{
    place("infantry", 10, 1, {1, 1});
    writeDesc("empty", "object TransportDesc { cost = 10; category = \"movementTransport\"; }");
    writeDesc("tank", "object TransportDesc { transport = defined units/tank; cost = 10; category = \"special\"; }");
    // "empty" names no transport at all. "tank" names a unit that exists in the table but has
    // class Unit instead of TransportUnit.
    for (const char* code : {"empty", "tank"}) {
        SCOPED_TRACE(code);
        giveCard(1, 6, code);
        TransportCard t = card(10, code);
        EXPECT_FALSE(apply(t));
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(unit(10));
        EXPECT_EQ(gold(1), 500);
        EXPECT_EQ(state.nextId, 100);
    }
    // A code that names no descriptor cancels only its card, and the transport's id with it.
    giveCard(1, 7, "missing");
    TransportCard missing = card(10, "missing");
    missing.cardSlot = 7;
    // An unknown code counts as a refusal, not a failure: apply returns true and the player gets a
    // message, in contrast to the two broken descriptors above.
    EXPECT_TRUE(apply(missing));
    EXPECT_EQ(eventLines(), std::vector<std::string>{"message 1: card cancelled -- unknown card"});
    EXPECT_EQ(ids.resolve(60), 0);
    EXPECT_EQ(state.nextId, 100);
}

TEST_F(TransportCardTest, FailedInsertionPutsThePassengerBack)
{
    auto infantry = place("infantry", 10, 1, {2, 2}, 4);
    // The refusal strikes when the transport is put into play, which is later than the descriptor
    // checks, so the passenger's removal has to be undone.
    displays->refusedName = "units/transport";
    TransportCard c = card(10);
    EXPECT_FALSE(apply(c));

    // Neither lost nor carried: the infantry is in play where it stood.
    ASSERT_EQ(unit(10), infantry);
    EXPECT_EQ(infantry->position, HexCoord(2, 2));
    EXPECT_EQ(infantry->orientation, 4);
    // A count of one shows that the infantry came back once and that no transport without a
    // display stayed behind.
    EXPECT_EQ(state.units.size(), 1u);
    EXPECT_TRUE(events.empty());
}
