/*
 * Plays airlift cards on a small board and checks the units, gold, hand, events and trace
 * afterwards. SetUp writes the descriptors, a test deals a card that names one of them by its
 * code, and apply carries it out. An accepted card is paid, leaves the hand and teleports its
 * units in the order of its moves; a refused one only sends the player a message and leaves a
 * trace line. apply returns true either way, so the outcome has to be read from the events and the
 * state.
 */
#include "world/cards/AirliftCard.h"

#include "world/cards/CardGame.h"

using vx::HexCoord;
using vx::UnitType;

namespace {

// Units 4 (ground), 5 (ground), 6 (infantry) and 7 (building) of player 1, 8 (ground) of his
// teammate 2, 9 (ground) of the enemy 3; a card for up to three ground or air units that buffs
// them on arrival.
class AirliftCardTest : public vx::test::CardGame {
protected:
    void SetUp() override
    {
        CardGame::SetUp();
        writeDesc("lift", "object AirliftDesc { count = 3; placement = object PlacementHex { visibilityRequired = false; } "
                          "ground = true; air = true; "
                          "buff = object SpeedBuff { percentage = vec2i(3, 2); name = Jet; } "
                          "cost = 40; category = movementTransport; }");
        // Unlike "lift", this card needs a friendly ground unit next to each destination, which
        // makes the order of the moves matter.
        writeDesc("hop", "object AirliftDesc { count = 2; placement = object PlacementHex { adjacentToFriendly = true; "
                         "ground = true; visibilityRequired = false; } ground = true; cost = 40; category = special; }");
        // Unit n stands on (n - 3, 1). expectCancelled relies on this to tell that nobody moved,
        // so an added unit has to keep to the pattern.
        addUnit(4, 1, {1, 1});
        addUnit(5, 1, {2, 1});
        addUnit(6, 1, {3, 1}, UnitType::Infantry);
        addUnit(7, 1, {4, 1}, UnitType::Building);
        addUnit(8, 2, {5, 1});
        addUnit(9, 3, {6, 1});
        record();
    }

    vx::AirliftCard card(std::vector<vx::AirliftMove> moves)
    {
        vx::AirliftCard c;
        c.moves = std::move(moves);
        deal(c, 1, "lift");
        return c;
    }

    // The card was refused with this message: nothing paid, moved or taken from the hand.
    void expectCancelled(vx::AirliftCard& c, const std::string& message)
    {
        // Refusals run one after another in the same game and some share a message, so old events
        // and trace text are cleared first; otherwise the search below could find the line of an
        // earlier card.
        events.clear();
        guard.debugOutput().clear();
        EXPECT_TRUE(apply(c));
        EXPECT_EQ(eventLines(), std::vector<std::string>{"message 1: " + message});
        EXPECT_NE(trace().find(message), std::string::npos);
        EXPECT_EQ(playerOf(1).gold, 100);
        EXPECT_EQ(handSize(1), 1u);
        for (const auto& unit : state.units)
            EXPECT_EQ(unit->position, HexCoord(unit->id - 3, 1)) << unit->id;
        // The refused card is still in the hand. It is dropped here so that the next card dealt
        // makes the hand size 1 again.
        playerOf(1).cards.clear();
    }
};

} // namespace

TEST_F(AirliftCardTest, CarriedUnitsTeleportAndShareTheArrivalBuff)
{
    std::shared_ptr<vx::Unit> four, eight;
    ASSERT_TRUE(state.findUnit(4, four));
    ASSERT_TRUE(state.findUnit(8, eight));
    // Path, target, movement mode and orientation are all given values first, to tell which of
    // them a teleport resets: only the path.
    four->path = {{1, 2}, {1, 3}};
    four->target = 9;
    four->movement = vx::MovementMode::PathTarget;
    four->orientation = 4;
    // Unit 40 was bought this turn and is known to the player by its provisional id.
    ids.replacements.push_back({40, 5});

    // Id 40 leads to unit 5, and the events name it as 5. Unit 8 belongs to the teammate and may
    // be carried too.
    auto c = card({{4, {7, 4}}, {40, {8, 4}}, {8, {0, 5}}});
    ASSERT_TRUE(apply(c));
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"move 4 (7, 4) teleport", "buff 4 Jet", "move 5 (8, 4) teleport",
                                                      "buff 5 Jet", "move 8 (0, 5) teleport", "buff 8 Jet"}));
    EXPECT_EQ(four->position, HexCoord(7, 4));
    EXPECT_TRUE(four->path.empty());
    EXPECT_EQ(four->target, 9) << "target and movement mode stay";
    EXPECT_EQ(four->movement, vx::MovementMode::PathTarget);
    EXPECT_EQ(four->orientation, 4) << "a teleport does not turn the unit";
    EXPECT_EQ(eight->position, HexCoord(0, 5));
    ASSERT_EQ(four->buffs.buffs.size(), 1u);
    EXPECT_EQ(four->buffs.buffs[0].get(), eight->buffs.buffs.at(0).get()) << "one buff object for all";
    EXPECT_EQ(playerOf(1).gold, 60);
    EXPECT_EQ(handSize(1), 0u);
    EXPECT_NE(trace().find("unit 5 moves to (8, 4)"), std::string::npos);
}

TEST_F(AirliftCardTest, RefusalsInTheirOrder)
{
    struct Case {
        std::vector<vx::AirliftMove> moves;
        const char* message;
    };
    // Rows with several moves begin with a good one for unit 4, which must not be carried out when
    // a later move fails. The second row shows that a unit's own hex counts as occupied. The row
    // with four moves also holds the enemy unit 9, so the limit of 3 is reported ahead of the
    // owner.
    const Case cases[] = {
        {{{4, {7, 4}}, {5, {6, 1}}}, "airlift card cancelled -- one or more destination hex are occupied"},
        {{{4, {1, 1}}}, "airlift card cancelled -- one or more destination hex are occupied"},
        {{{4, {7, 4}}, {77, {8, 4}}}, "airlift card cancelled -- one or more units no longer exists"},
        {{{41, {7, 4}}}, "airlift card cancelled -- one or more units no longer exists"},
        {{{4, {7, 4}}, {6, {8, 4}}}, "airlift card cancelled -- one or more units is not a valid type for this card"},
        {{{7, {7, 4}}}, "airlift card cancelled -- one or more units is not a valid type for this card"},
        {{{4, {7, 4}}, {4, {8, 4}}}, "airlift card cancelled -- the same unit was airlifted more than once"},
        // What the order maker would not let a player pick.
        {{{4, {7, 4}}, {5, {8, 4}}, {8, {9, 4}}, {9, {9, 5}}}, "airlift card cancelled -- too many units for this card"},
        {{{4, {7, 4}}, {9, {8, 4}}}, "airlift card cancelled -- only friendly units can be airlifted"},
        {{{4, {7, 4}}, {5, {7, 4}}}, "airlift card cancelled -- two units cannot be set down on one hex"},
        {{{4, {7, 40}}}, "airlift card cancelled -- a unit cannot be set down on its destination hex"},
        {{{4, {8, 5}}}, "airlift card cancelled -- a unit cannot be set down on its destination hex"},
    };
    // An id listed as cancelled stands for no unit and gets the same message as 77, which no unit
    // has.
    ids.cancelled.push_back(41);
    // Water is no place for the ground unit 4, although the hex is empty.
    vx::test::setHex(*vx::currentMap(), {8, 5}, "water");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        auto order = card(c.moves);
        expectCancelled(order, c.message);
    }
}

TEST_F(AirliftCardTest, AnEmptyCardIsPaidAndMovesNothing)
{
    // With no moves there is nothing to refuse, so the card takes its 40 gold and leaves the hand
    // like any other.
    auto c = card({});
    ASSERT_TRUE(apply(c));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(playerOf(1).gold, 60);
    EXPECT_EQ(handSize(1), 0u);
}

// Each destination is judged as the order maker judges it: with the units carried before it
// already set down, so a unit's old hex is no anchor for the next one.
TEST_F(AirliftCardTest, DestinationsFollowThePlacementRules)
{
    vx::AirliftCard refused;
    // Unit 5 may land beside unit 8 at (5, 1), but it has then left (2, 1), the hex next to (2, 2)
    // that unit 4 would have needed. The refusal covers both moves, so unit 5 must be found on its
    // old hex as well.
    refused.moves = {{5, {5, 2}}, {4, {2, 2}}};
    deal(refused, 1, "hop");
    expectCancelled(refused, "airlift card cancelled -- hex must be next to a friendly unit (ground)");

    vx::AirliftCard c;
    // Now unit 4 lands beside (5, 2), where unit 5 has just been set down. With the two moves
    // swapped it would have no such neighbour yet.
    c.moves = {{5, {5, 2}}, {4, {6, 2}}};
    deal(c, 1, "hop");
    events.clear();
    ASSERT_TRUE(apply(c));
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"move 5 (5, 2) teleport", "move 4 (6, 2) teleport"}));
}
