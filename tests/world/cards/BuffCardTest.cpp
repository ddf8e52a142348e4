/*
 * Plays buff cards and checks which units receive buffs and which units make the card fail. The
 * descriptor holds the buffs as patterns, and each unit gets its own copies, in descriptor order,
 * unit by unit. Everything is checked before the first buff is given, so one refused unit leaves
 * all the others without buffs and the card unpaid in the hand. The descriptor's flags decide
 * whether enemies and marked units are allowed.
 */
#include "world/cards/BuffCard.h"

#include "world/ArmorBuff.h"
#include "world/MarkBuff.h"
#include "world/cards/BuffDesc.h"
#include "world/cards/CardGame.h"

using vx::HexCoord;

namespace {

// Units 4, 5, 6 (air) and 7 (a hero) of player 1, 8 of his teammate 2, 9 and 10 (marked) of the
// enemy 3. "rally" gives
// two armour buffs of the same kind to friendly units; "curse" a debuff to anyone unmarked.
class BuffCardTest : public vx::test::CardGame {
protected:
    void SetUp() override
    {
        CardGame::SetUp();
        writeDesc("rally", "object BuffDesc { buffs = array { object ArmorBuff { percentage = 0.25; name = Plate; } "
                           "object ArmorBuff { percentage = 0.1; name = Shield; transitory = true; timeToLive = 2; } } "
                           "count = 3; ground = true; cardName = Rally; cost = 30; category = buffedUnits; }");
        writeDesc("curse", "object BuffDesc { buffs = array { object ArmorBuff { percentage = -0.2; name = Rust; } } "
                           "count = 2; ground = true; enemy = true; marked = false; cardName = Curse; cost = 30; category = debuffs; }");
        writeDesc("paint", "object BuffDesc { buffs = array { object MarkBuff { name = Paint; } } "
                           "count = 2; ground = true; enemy = true; cardName = Paint; cost = 30; category = debuffs; }");
        // No buffs at all, to test a card that is valid but has nothing to give.
        writeDesc("empty", "object BuffDesc { count = 2; ground = true; cardName = Nothing; cost = 30; category = special; }");
        addUnit(4, 1, {1, 1});
        addUnit(5, 1, {2, 1});
        addUnit(8, 2, {3, 1});
        addUnit(9, 3, {4, 1});
        // The only unit marked from the start; "curse" has to refuse it, while "paint" may still
        // choose it.
        addUnit(10, 3, {5, 1})->buffs.add(std::make_shared<vx::MarkBuff>());
        addUnit(6, 1, {6, 1}, vx::UnitType::Air);
        addUnit(7, 1, {7, 1})->hero = true;
        record();
    }

    vx::BuffCard card(const std::string& code, std::vector<uint32_t> units)
    {
        vx::BuffCard c;
        c.units = std::move(units);
        deal(c, 1, code);
        return c;
    }
    // Returns null after a failed check if the id is unknown. Callers here use the result
    // directly, so they must ask only for units that SetUp added.
    std::shared_ptr<vx::Unit> unit(int32_t id)
    {
        std::shared_ptr<vx::Unit> u;
        EXPECT_TRUE(state.findUnit(id, u));
        return u;
    }
};

} // namespace

TEST_F(BuffCardTest, EveryUnitGetsItsOwnCopyOfEveryBuff)
{
    auto c = card("rally", {4, 8});
    ASSERT_TRUE(apply(c));
    EXPECT_EQ(eventLines(),
              (std::vector<std::string>{"buff 4 Plate", "buff 4 Shield", "buff 8 Plate", "buff 8 Shield"}));
    // These references outlive the pointers returned by unit() because the game state still holds
    // both units.
    const auto& mine = unit(4)->buffs.buffs;
    const auto& mate = unit(8)->buffs.buffs;
    ASSERT_EQ(mine.size(), 2u);
    ASSERT_EQ(mate.size(), 2u);
    EXPECT_NE(mine[1].get(), mate[1].get());
    // The copies count down on their own.
    mine[1]->tickTimeToLive();
    EXPECT_EQ(mine[1]->timeToLive, 1);
    EXPECT_EQ(mate[1]->timeToLive, 2);
    EXPECT_EQ(playerOf(1).gold, 70);
    EXPECT_EQ(handSize(1), 0u);

    // Enemies when the descriptor allows them, marked ones by default.
    auto paint = card("paint", {9, 10});
    ASSERT_TRUE(apply(paint));
    // The mark from SetUp and the new one: a second mark is added beside the first, not refused.
    EXPECT_EQ(unit(10)->buffs.buffs.size(), 2u);
}

TEST_F(BuffCardTest, RefusedUnitsCancelTheWholeCard)
{
    // An armour buff already in place is what makes "rally" fail on these two units, since it
    // gives armour itself.
    unit(5)->buffs.add(std::make_shared<vx::ArmorBuff>());
    unit(9)->buffs.add(std::make_shared<vx::ArmorBuff>());
    struct Case {
        const char* code;
        std::vector<uint32_t> units;
        std::vector<std::string> messages;
    };
    // Unit 4 is acceptable to "rally" and comes first in its rows, so a buff given too early would
    // show on it. Unit 10 carries only a mark, so there the owner check speaks alone, while unit 9
    // has armour and is an enemy and therefore draws two messages.
    const Case cases[] = {
        {"rally", {4, 77}, {"buff card cancelled -- unit no longer exists to receive buff"}},
        {"rally", {4, 10}, {"buff card cancelled -- can only be applied to friendly units"}},
        {"rally", {4, 5}, {"Rally card cancelled -- unable to apply buff to unit"}},
        {"curse", {10}, {"buff card cancelled -- cannot be applied to marked units"}},
        // What the order maker would not let a player pick.
        {"curse", {4, 5, 8}, {"buff card cancelled -- too many units for this card"}},
        {"rally", {4, 6}, {"buff card cancelled -- one or more units is not a valid type for this card"}},
        {"rally", {4, 7}, {"buff card cancelled -- cannot be applied to a hero"}},
        // A refused buff, then the owner check of the same unit: two messages.
        {"rally", {4, 9, 8}, {"Rally card cancelled -- unable to apply buff to unit",
                              "buff card cancelled -- can only be applied to friendly units"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.back());
        auto order = card(c.code, c.units);
        // The rows share one game, so events and trace text of the previous card must go before
        // this one is judged.
        events.clear();
        guard.debugOutput().clear();
        EXPECT_TRUE(apply(order));
        std::vector<std::string> expected;
        for (const auto& m : c.messages)
            expected.push_back("message 1: " + m);
        EXPECT_EQ(eventLines(), expected);
        EXPECT_EQ(trace().find("cancelled"), std::string::npos) << "buff cancels are not traced";
        EXPECT_EQ(playerOf(1).gold, 100);
        EXPECT_EQ(handSize(1), 1u);
        EXPECT_EQ(unit(4)->buffs.buffs.size(), 0u);
        // A refused card stays in the hand, and without this the next row would count two.
        playerOf(1).cards.clear();
    }
    // A debuff stacks with a buff of the same kind.
    auto curse = card("curse", {5, 9});
    events.clear();
    EXPECT_TRUE(apply(curse));
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"buff 5 Rust", "buff 9 Rust"}));
}

TEST_F(BuffCardTest, ADescriptorWithoutBuffsIsPaidAndChangesNothing)
{
    // Nothing is given and nothing is refused, so the 30 gold are still paid: 100 - 30 = 70.
    auto c = card("empty", {4, 8});
    ASSERT_TRUE(apply(c));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(playerOf(1).gold, 70);
    EXPECT_EQ(handSize(1), 0u);
}
