#include "UnitCardFixture.h"

#include "world/cards/ReplaceCard.h"
#include "world/cards/ReplaceDesc.h"

#include <algorithm>

using vx::HexCoord;
using vx::ReplaceCard;

namespace {

// "upgrade" turns ground units and infantry into a tank for 100 gold.
class ReplaceCardTest : public vx::test::UnitCardFixture {
protected:
    void SetUp() override
    {
        UnitCardFixture::SetUp();
        writeDesc("upgrade", "object ReplaceDesc { ground = true; infantry = true; unit = defined units/tank; "
                             "cardName = \"Upgrade\"; cost = 100; category = \"discountUnits\"; }");
        giveCard(1, 4, "upgrade");
    }
    ReplaceCard card(uint32_t oldId, uint32_t newId = 50, const std::string& code = "upgrade") const
    {
        ReplaceCard c;
        c.cardCode = code;
        c.cardSlot = 4;
        c.oldUnitId = oldId;
        c.newUnitId = newId;
        return c;
    }
};

} // namespace

TEST_F(ReplaceCardTest, NewUnitTakesTheHexAndLaterOrdersFindIt)
{
    // A teammate's damaged infantry facing away: the tank is the acting player's, faces direction
    // 3, is at full strength and has the state's next id, whatever id the player had given it.
    auto infantry = place("infantry", 10, 2, {2, 2}, 5);
    infantry->remainingHp = 7;
    ReplaceCard c = card(10);
    ASSERT_TRUE(apply(c));

    EXPECT_FALSE(unit(10));
    auto tank = unit(100);
    ASSERT_TRUE(tank);
    EXPECT_EQ(tank->name, "tank");
    EXPECT_EQ(tank->playerId, 1u);
    EXPECT_EQ(tank->position, HexCoord(2, 2));
    EXPECT_EQ(tank->orientation, 3);
    EXPECT_EQ(tank->remainingHp, tank->hitpoints);
    EXPECT_EQ(state.nextId, 101);
    EXPECT_EQ(ids.resolve(50), 100);
    EXPECT_EQ(gold(1), 400);
    EXPECT_EQ(gold(2), 500);
    EXPECT_EQ(handSize(1), 0u);
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"remove 10", "add 100"}));
    // The added unit is a copy as it stands, not the unit in play.
    auto added = std::dynamic_pointer_cast<vx::PlaybackAddUnit>(events[1]);
    EXPECT_NE(added->unit, tank);
    EXPECT_EQ(added->unit->position, HexCoord(2, 2));
    EXPECT_NE(guard.debugOutput().text().find("replace card[upgrade] Upgrade replacing unit 10 with unit 100 (tank)"),
              std::string::npos);

    // A second card on the id the player saw reaches the new unit.
    giveCard(1, 4, "upgrade");
    ReplaceCard again = card(50, 51);
    ASSERT_TRUE(apply(again));
    EXPECT_FALSE(unit(100));
    EXPECT_TRUE(unit(101));
    EXPECT_EQ(ids.resolve(51), 101);
}

TEST_F(ReplaceCardTest, RefusalsLeaveTheStateAndDropTheNewId)
{
    place("infantry", 10, 1, {2, 2});
    place("infantry", 11, 3, {3, 3});
    place("bunker", 12, 1, {4, 4});
    place("infantry", 13, 1, {5, 1}); // on the wall, where no tank can stand
    ids.cancelled.push_back(14);

    struct Case {
        uint32_t oldId;
        int32_t slot;
        int32_t cost;
        const char* message;
    };
    const Case cases[] = {
        {99, 4, 100, "replace card cancelled -- the unit specified no longer exists"},
        {14, 4, 100, "replace card cancelled -- the unit specified no longer exists"},
        {11, 4, 100, "replace card cancelled -- can only be applied to friendly units"},
        {12, 4, 100, "replace card cancelled -- the card cannot be played on this type of unit"},
        {13, 4, 100, "replace card cancelled -- unit cannot enter hex terrain"},
        {10, 4, 501, "replace card cancelled -- insufficient funds"},
        {10, 3, 100, "player doesn't have card to use"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        writeDesc("upgrade", "object ReplaceDesc { ground = true; infantry = true; unit = defined units/tank; "
                             "cardName = \"Upgrade\"; cost = " + std::to_string(c.cost) +
                             "; category = \"discountUnits\"; }");
        events.clear();
        ids.cancelled = {14};
        ReplaceCard r = card(c.oldId, 50);
        r.cardSlot = c.slot;
        ASSERT_TRUE(apply(r));
        EXPECT_EQ(eventLines(), std::vector<std::string>{std::string("message 1: ") + c.message});
        EXPECT_EQ(ids.resolve(50), 0);
        EXPECT_EQ(state.units.size(), 4u);
        EXPECT_EQ(state.nextId, 100);
        EXPECT_EQ(gold(1), 500);
        EXPECT_EQ(handSize(1), 1u);
    }
}

TEST_F(ReplaceCardTest, BrokenDescriptorFailsBeforeAnyChange)
{
    place("infantry", 10, 1, {2, 2});
    // No unit to replace with, no definition at all, and a unit of the wrong class.
    writeDesc("empty", "object ReplaceDesc { ground = true; infantry = true; cost = 10; category = \"special\"; }");
    writeDesc("wrong", "object HealDesc { value = 5; cost = 10; category = \"heal\"; }");
    for (const char* code : {"empty", "wrong"}) {
        SCOPED_TRACE(code);
        giveCard(1, 4, code);
        ReplaceCard r = card(10, 50, code);
        r.cardSlot = 4;
        EXPECT_FALSE(apply(r));
        EXPECT_TRUE(events.empty());
        EXPECT_TRUE(ids.cancelled.empty());
        EXPECT_TRUE(unit(10));
        EXPECT_EQ(gold(1), 500);
    }
    // A code that names no descriptor cancels only its card, and the new unit's id with it.
    giveCard(1, 5, "missing");
    ReplaceCard missing = card(10, 50, "missing");
    missing.cardSlot = 5;
    EXPECT_TRUE(apply(missing));
    EXPECT_EQ(eventLines(), std::vector<std::string>{"message 1: card cancelled -- unknown card"});
    EXPECT_EQ(ids.resolve(50), 0);
    EXPECT_TRUE(unit(10));
}

TEST_F(ReplaceCardTest, FailedInsertionPutsTheOldUnitBack)
{
    place("tank", 9, 1, {1, 1});
    auto infantry = place("infantry", 10, 1, {2, 2}, 5);
    place("tank", 11, 1, {3, 3});
    displays->refusedName = "units/tank";
    ReplaceCard c = card(10);
    EXPECT_FALSE(apply(c));

    // The unit is in play where it stood, at its place among the units; no event tells of a
    // removal that did not happen.
    ASSERT_EQ(unit(10), infantry);
    EXPECT_EQ(infantry->position, HexCoord(2, 2));
    EXPECT_EQ(infantry->orientation, 5);
    std::vector<int32_t> order;
    for (const auto& u : state.units)
        order.push_back(u->id);
    EXPECT_EQ(order, (std::vector<int32_t>{9, 10, 11}));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(unit(100));
}
