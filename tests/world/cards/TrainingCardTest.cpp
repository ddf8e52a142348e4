#include "UnitCardFixture.h"

#include "world/cards/TrainingCard.h"

using vx::TrainingCard;

namespace {

// "drill" credits up to three ground or infantry units with a number of kills for 60 gold.
class TrainingCardTest : public vx::test::UnitCardFixture {
protected:
    void SetUp() override
    {
        UnitCardFixture::SetUp();
        drill(2);
        giveCard(1, 2, "drill");
    }
    void drill(int kills, int cost = 60)
    {
        writeDesc("drill", "object TrainingDesc { count = 3; kills = " + std::to_string(kills) +
                               "; ground = true; infantry = true; cardName = \"Drill\"; cost = " +
                               std::to_string(cost) + "; category = \"buffedUnits\"; }");
    }
    static TrainingCard card(std::vector<uint32_t> unitIds)
    {
        TrainingCard c;
        c.cardCode = "drill";
        c.cardSlot = 2;
        c.unitIds = std::move(unitIds);
        return c;
    }
};

} // namespace

TEST_F(TrainingCardTest, EveryCreditedKillMayPromote)
{
    // Each promotion heals 15 of the tank's 100 hit points; a hero gains kills but no rank.
    struct Case {
        const char* kind;
        int killsBefore;
        int credited;
        int killsAfter;
        int promotions;
    };
    const Case cases[] = {
        {"tank", 1, 2, 3, 1},     // promoted at 2
        {"tank", 0, 5, 5, 2},     // at 2 and at 5
        {"tank", 5, 3, 8, 0},     // past every threshold
        {"tankhero", 0, 5, 5, 0}, // heroes are never promoted
        {"tank", 0, 0, 0, 0},     // a card crediting nothing is still paid for
    };
    int32_t id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.killsBefore) + "+" + std::to_string(c.credited));
        drill(c.credited);
        giveCard(1, 2, "drill");
        auto u = place(c.kind, ++id, 1, {1, 1});
        u->kills = c.killsBefore;
        u->remainingHp = 10;
        const int32_t goldBefore = gold(1);
        TrainingCard t = card({static_cast<uint32_t>(id)});
        ASSERT_TRUE(apply(t));
        EXPECT_EQ(u->kills, c.killsAfter);
        EXPECT_EQ(u->remainingHp, 10 + c.promotions * u->hitpoints * 15 / 100);
        EXPECT_EQ(gold(1), goldBefore - 60);
        EXPECT_TRUE(events.empty());
        state.removeUnit(id);
    }
}

TEST_F(TrainingCardTest, NamesThePlayerSawAndRepeats)
{
    // Unit 20 was replaced earlier in the turn by 30; unit 10 is named twice and trained twice,
    // and an enemy unit is trained as well: the card does not look at owners.
    auto first = place("infantry", 10, 1, {1, 1});
    auto replaced = place("tank", 30, 1, {2, 2});
    auto enemy = place("tank", 40, 3, {4, 4});
    ids.replacements.emplace_back(20, 30);
    TrainingCard t = card({10, 20, 10});
    ASSERT_TRUE(apply(t));
    EXPECT_EQ(first->kills, 4);
    EXPECT_EQ(replaced->kills, 2);
    EXPECT_EQ(handSize(1), 0u);

    giveCard(1, 2, "drill");
    TrainingCard onEnemy = card({40});
    ASSERT_TRUE(apply(onEnemy));
    EXPECT_EQ(enemy->kills, 2);
}

TEST_F(TrainingCardTest, RefusalsLeaveTheState)
{
    place("infantry", 10, 1, {1, 1});
    place("fighter", 11, 1, {2, 2});
    ids.cancelled.push_back(12);
    struct Case {
        std::vector<uint32_t> unitIds;
        int cost;
        const char* message;
    };
    const Case cases[] = {
        {{10, 99}, 60, "training card cancelled -- the unit specified no longer exists"},
        {{12}, 60, "training card cancelled -- the unit specified no longer exists"},
        {{10, 10, 10, 10}, 60, "training card cancelled -- too many units for this card"},
        {{10, 11}, 60, "training card cancelled -- the card cannot be played on this type of unit"},
        {{10}, 501, "training card cancelled -- insufficient funds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        drill(2, c.cost);
        events.clear();
        TrainingCard t = card(c.unitIds);
        ASSERT_TRUE(apply(t));
        EXPECT_EQ(eventLines(), std::vector<std::string>{std::string("message 1: ") + c.message});
        EXPECT_EQ(unit(10)->kills, 0);
        EXPECT_EQ(gold(1), 500);
        EXPECT_EQ(handSize(1), 1u);
    }
    // A code that names no descriptor cancels only its card.
    TrainingCard missing = card({10});
    missing.cardCode = "nothing";
    missing.cardSlot = 3;
    giveCard(1, 3, "nothing");
    events.clear();
    EXPECT_TRUE(apply(missing));
    EXPECT_EQ(eventLines(), std::vector<std::string>{"message 1: card cancelled -- unknown card"});
    EXPECT_EQ(handSize(1), 2u);
}
