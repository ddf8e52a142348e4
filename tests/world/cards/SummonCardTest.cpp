/*
 * Plays summon cards through apply and checks what they leave behind: units, gold, hand, events
 * and the link from the ids the player named to the ids the state gave. SetUp writes the
 * descriptors as text and places tank 10, whose sight opens the nearby hexes as targets. A refused
 * card makes apply return true, sends one message and cancels its ids, while a broken descriptor
 * or a failed insertion makes it return false. Later plays in a test share the state with earlier
 * ones, so descriptors, hand and recorded events are reset where they matter.
 */
#include "UnitCardFixture.h"

#include "world/cards/SummonCard.h"
#include "world/cards/SummonDesc.h"

using vx::HexCoord;
using vx::SummonCard;
using vx::UnitSummon;

namespace {

// "muster" brings an infantry unit and a tank for two turns onto hexes the player sees, for 100
// gold; "pair" two infantry units side by side; "legend" a hero tank.
class SummonCardTest : public vx::test::UnitCardFixture {
protected:
    void SetUp() override
    {
        UnitCardFixture::SetUp();
        muster(100);
        writeDesc("pair", "object SummonDesc { units = array { defined units/infantry; defined units/infantry; } "
                          "placement = object PlacementHex { adjacentToPrevious = true; } "
                          "cardName = \"Pair\"; cost = 10; category = \"mercenaries\"; }");
        writeDesc("legend", "object SummonDesc { units = array { defined units/tankhero; } "
                            "cardName = \"Legend\"; cost = 10; category = \"heroes\"; }");
        giveCard(1, 1, "muster");
        // The player's eyes on the field.
        place("tank", 10, 1, {2, 2});
    }
    // Writing the same code again changes what the next play costs. The refusal test uses this to
    // go from 100 to 501, one more than the 500 gold the player holds.
    void muster(int cost)
    {
        writeDesc("muster", "object SummonDesc { units = array { defined units/infantry; defined units/tank; } "
                            "transitory = true; timeToLive = 2; cardName = \"Muster\"; cost = " +
                                std::to_string(cost) + "; category = \"mercenaries\"; }");
    }
    static SummonCard card(std::vector<UnitSummon> hexes, const std::string& code = "muster")
    {
        SummonCard c;
        c.cardCode = code;
        c.cardSlot = 1;
        c.hexes = std::move(hexes);
        return c;
    }
    // Ids in the order the state holds its units, so one comparison covers both which units are in
    // play and their sequence.
    std::vector<std::string> unitIds() const
    {
        std::vector<std::string> out;
        for (const auto& u : state.units)
            out.push_back(std::to_string(u->id));
        return out;
    }
};

} // namespace

TEST_F(SummonCardTest, UnitsArriveInCardOrderAndLaterOrdersFindThem)
{
    // 61 and 62 are the ids the player's orders use. The state hands out its own from 100, so 61
    // must resolve to 100 and 62 to 101.
    SummonCard c = card({{61, {3, 2}}, {62, {2, 3}}});
    ASSERT_TRUE(apply(c));

    const struct {
        int32_t seenId;
        int32_t id;
        const char* name;
        HexCoord hex;
    } expected[] = {{61, 100, "infantry", {3, 2}}, {62, 101, "tank", {2, 3}}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        auto u = unit(e.id);
        ASSERT_TRUE(u);
        EXPECT_EQ(u->name, e.name);
        EXPECT_EQ(u->position, e.hex);
        EXPECT_EQ(u->playerId, 1u);
        EXPECT_EQ(u->orientation, 3);
        EXPECT_EQ(u->remainingHp, u->hitpoints);
        EXPECT_TRUE(u->transitory);
        EXPECT_EQ(u->timeToLive, 2);
        EXPECT_EQ(ids.resolve(e.seenId), e.id);
    }
    EXPECT_EQ(state.nextId, 102);
    EXPECT_EQ(gold(1), 400);
    EXPECT_EQ(handSize(1), 0u);
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"add 100", "add 101"}));
}

TEST_F(SummonCardTest, RefusalsCancelEveryUnitOfTheCard)
{
    place("infantry", 11, 3, {3, 3});
    struct Case {
        std::string code;
        std::vector<UnitSummon> hexes;
        int cost;
        const char* message;
    };
    // Unit 11 holds (3, 3), and naming (3, 2) twice is refused although no unit stands there
    // beforehand. (7, 5) is at least five hexes from tank 10, which sees three.
    const Case cases[] = {
        // One hex too few, one too many: the card does not fit its descriptor.
        {"muster", {{61, {3, 2}}}, 100, "summon card cancelled -- the card does not match its units"},
        {"muster", {{61, {3, 2}}, {62, {2, 3}}, {63, {1, 2}}}, 100,
         "summon card cancelled -- the card does not match its units"},
        {"muster", {{61, {3, 2}}, {62, {3, 3}}}, 100, "Muster card cancelled: hex is not empty"},
        {"muster", {{61, {3, 2}}, {62, {3, 2}}}, 100, "Muster card cancelled: hex is not empty"},
        {"muster", {{61, {3, 2}}, {62, {7, 5}}}, 100, "Muster card cancelled: no visibility into hex"},
        {"pair", {{61, {3, 2}}, {62, {1, 3}}}, 100, "Pair card cancelled: hex must be next to a previous used hex"},
        {"muster", {{61, {3, 2}}, {62, {2, 3}}}, 501, "summon card cancelled -- insufficient funds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        muster(c.cost);
        // A hand of exactly one card, in the slot the order names, lets the hand size of 1 below
        // show that the refusal did not use the card up.
        state.players[0].cards = {vx::PlayerCard(1, c.code)};
        events.clear();
        // The cases share ids 61 to 63. Entries left from one case would hide a later refusal that
        // failed to cancel its own ids.
        ids.cancelled.clear();
        SummonCard s = card(c.hexes, c.code);
        ASSERT_TRUE(apply(s));
        EXPECT_EQ(eventLines(), std::vector<std::string>{std::string("message 1: ") + c.message});
        for (const UnitSummon& summon : c.hexes)
            EXPECT_EQ(ids.resolve(summon.unitId), 0) << summon.unitId;
        EXPECT_EQ(unitIds(), (std::vector<std::string>{"10", "11"}));
        EXPECT_EQ(gold(1), 500);
        EXPECT_EQ(state.nextId, 100);
        EXPECT_EQ(handSize(1), 1u);
    }

    // A second hero while the player has one.
    place("tankhero", 12, 1, {5, 4});
    state.players[0].cards = {vx::PlayerCard(1, "legend")};
    events.clear();
    // The price of 10 is covered and (1, 2) is next to tank 10, so neither funds nor sight can be
    // what stops this card.
    SummonCard hero = card({{61, {1, 2}}}, "legend");
    ASSERT_TRUE(apply(hero));
    EXPECT_EQ(eventLines(), std::vector<std::string>{"message 1: Legend card cancelled: you can only have one hero at a time"});
}

TEST_F(SummonCardTest, BrokenDescriptorOrFailedInsertion)
{
    // A unit the table does not have: the descriptor does not restore and nothing changes.
    writeDesc("ghost", "object SummonDesc { units = array { defined units/ghost; } cost = 10; category = \"special\"; }");
    state.players[0].cards = {vx::PlayerCard(1, "ghost"), vx::PlayerCard(2, "muster")};
    SummonCard ghost = card({{61, {3, 2}}}, "ghost");
    EXPECT_FALSE(apply(ghost));
    EXPECT_TRUE(events.empty());
    // Unlike a refusal, a descriptor that does not restore leaves the card's ids uncancelled and
    // sends no message.
    EXPECT_TRUE(ids.cancelled.empty());
    EXPECT_EQ(gold(1), 500);

    // The tank's display cannot be made: the infantry placed before it stays.
    displays->refusedName = "units/tank";
    SummonCard c = card({{61, {3, 2}}, {62, {2, 3}}});
    c.cardSlot = 2;
    EXPECT_FALSE(apply(c));
    // Units go in one by one in card order with no rollback, so the infantry has already taken id
    // 100 and its event when the tank fails.
    EXPECT_EQ(unitIds(), (std::vector<std::string>{"10", "100"}));
    EXPECT_EQ(eventLines(), std::vector<std::string>{"add 100"});
}
