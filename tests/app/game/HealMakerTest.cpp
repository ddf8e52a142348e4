/*
 * Plays heal cards in an edited game and checks what the picks do to hit points, gold, hand,
 * prompt and pending orders. Descriptors written in SetUp become makers, play() puts a maker's
 * input handler on the stack, and picks reach it through play()'s id list or through choose().
 * Units are healed at each pick, while the order becomes pending only after the last one. Later
 * tests undo and redo the finished card and compare its preview with a resolved turn.
 */
#include "UnitCardMakerGame.h"
#include "app/game/HealMaker.h"
#include "world/HitpointBuff.h"
#include "world/cards/HealCard.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using vx::HealMaker;
using vx::HexCoord;

namespace {

// Heal cards of every shape: a percentage for three units, a fixed amount for one, a full heal,
// and a card with a buff for two units.
class HealMakerTest : public vx::test::UnitCardMakerGame {
protected:
    void SetUp() override
    {
        UnitCardMakerGame::SetUp();
        // Without percentage the value is in hit points, and without count the card takes one
        // unit. A target flag left out means refusal: medic names ground and infantry, so fighters
        // and bunkers are turned away.
        writeDesc("triage", "object HealDesc { percentage = true; value = 25; count = 3; ground = true; "
                            "infantry = true; cardName = Triage; cost = 70; category = heal; }");
        writeDesc("medic", "object HealDesc { value = 30; ground = true; infantry = true; cardName = Medic; "
                           "cost = 40; category = heal; }");
        writeDesc("wings", "object HealDesc { value = 30; air = true; cardName = Wings; cost = 40; category = heal; }");
        writeDesc("repair", "object HealDesc { value = -1; ground = true; buildings = true; cardName = Repair; "
                            "cost = 120; category = heal; }");
        writeDesc("lifeline", "object HealDesc { percentage = true; value = 40; count = 2; ground = true; "
                              "buff = object HitpointBuff { hitpoints = 10; name = Lifeline; timeToLive = 3; "
                              "transitory = true; } cardName = Lifeline; cost = 160; category = superBuffs; }");
    }

    std::shared_ptr<HealMaker> maker(const std::string& code)
    {
        return makerOf<HealMaker>(code, "Choose a unit to heal");
    }
    // Only remainingHp is set; the maximum in hitpoints stays as place() gave it, and the gap
    // between them limits a heal.
    std::shared_ptr<vx::Unit> wounded(const std::string& kind, int32_t id, uint32_t owner, const HexCoord& hex,
                                      int32_t remaining)
    {
        auto unit = place(kind, id, owner, hex);
        unit->remainingHp = remaining;
        return unit;
    }
    // Amounts come in the order of the picks, and a unit that gained nothing still has its entry,
    // with 0.
    std::vector<int32_t> amounts(const HealMaker& made)
    {
        std::vector<int32_t> out;
        for (const auto& entry : made.healed)
            out.push_back(entry.amount);
        return out;
    }
};

} // namespace

TEST_F(HealMakerTest, ThePromptAlwaysCountsAndHealsAreTruncatedAndCapped)
{
    auto own = wounded("tank", 10, 1, {1, 1}, 40);
    own->hitpoints = 90;
    auto enemy = wounded("tank", 11, 3, {6, 4}, 80); // owners are not checked
    enemy->hitpoints = 90;
    auto full = place("infantry", 12, 2, {3, 4});

    auto made = maker("triage");
    auto handler = play(made, "triage", {});
    EXPECT_EQ(handler->promptText, "Choose a unit to heal (1/3)");
    // The price of 70 is taken from the 500 when the card is played, before a unit is picked.
    EXPECT_EQ(gold(1), 430);
    choose(10);
    EXPECT_EQ(own->remainingHp, 62); // 25 % of 90 is 22.5
    EXPECT_EQ(handler->promptText, "Choose a unit to heal (2/3)");
    choose(11);
    EXPECT_EQ(enemy->remainingHp, 90); // 22 capped at 10
    EXPECT_EQ(handler->promptText, "Choose a unit to heal (3/3)");
    choose(12);
    // Already at its full 40, the infantry gains nothing, yet the pick is accepted and completes
    // the card.
    EXPECT_EQ(full->remainingHp, 40);
    EXPECT_THAT(amounts(*made), ElementsAre(22, 10, 0));

    EXPECT_FALSE(onStack(handler));
    ASSERT_EQ(pending().size(), 1u);
    auto order = std::dynamic_pointer_cast<vx::HealCard>(pending()[0]);
    ASSERT_TRUE(order);
    EXPECT_EQ(order->cardCode, "triage");
    EXPECT_EQ(order->cardSlot, 4);
    EXPECT_THAT(order->unitIds, ElementsAre(10u, 11u, 12u));
    EXPECT_EQ(handSize(1), 0u);

    // A one-unit card counts too.
    auto single = play(maker("medic"), "medic", {}, 5);
    EXPECT_EQ(single->promptText, "Choose a unit to heal (1/1)");
}

TEST_F(HealMakerTest, RefusalsKeepAskingAndChangeNothing)
{
    place("tank", 10, 1, {1, 1})->remainingHp = 50;
    place("fighter", 11, 1, {2, 1});
    place("infantry", 12, 3, {3, 1});
    place("bunker", 13, 1, {1, 4});
    auto buffed = place("tank", 14, 2, {4, 4});
    buffed->addBuff(std::make_shared<vx::HitpointBuff>());
    // Set after addBuff, so the unit stands at 50 whatever the buff does to its hit points.
    buffed->remainingHp = 50;
    // Each row plays its own card, makes the picks listed and then tries one unit that must be
    // refused. Only the triage row needs an earlier pick, since it is refused for choosing the
    // same unit twice.
    const struct {
        const char* code;
        std::vector<int32_t> picked;
        int32_t refused;
        const char* text;
    } cases[] = {
        {"medic", {}, 99, "invalid unit"},
        {"wings", {}, 10, "cannot be applied to ground units"},
        {"medic", {}, 11, "cannot be applied to air units"},
        {"repair", {}, 12, "cannot be applied to infantry units"},
        {"medic", {}, 13, "cannot be applied to buildings"},
        {"triage", {10}, 10, "unit has already been selected to receive a heal from this card"},
        {"lifeline", {}, 14, "buff of this type already exists on this unit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto made = maker(c.code);
        auto handler = play(made, c.code, c.picked);
        // Read after the accepted picks: in the triage row unit 10 has already gone from 50 to 75,
        // which the refusal must keep.
        const int32_t before = unit(10)->remainingHp;
        guard.debugOutput().clear();
        choose(c.refused);
        EXPECT_NE(trace().find(c.text), std::string::npos) << trace();
        EXPECT_TRUE(onStack(handler));
        EXPECT_EQ(made->healed.size(), c.picked.size());
        EXPECT_EQ(unit(10)->remainingHp, before);
        EXPECT_EQ(unit(14)->remainingHp, 50);
        // Cancelling gives the price back, so the next row starts from 500 gold again.
        escape();
        EXPECT_FALSE(onStack(handler));
        EXPECT_EQ(gold(1), 500);
    }
    EXPECT_TRUE(pending().empty());
}

TEST_F(HealMakerTest, UndoTakesHealAndBuffBackAndRedoGivesTheSameAgain)
{
    auto first = wounded("tank", 10, 1, {1, 1}, 40);
    auto second = wounded("tank", 11, 2, {4, 4}, 100);
    auto made = maker("lifeline");
    play(made, "lifeline", {10, 11});
    ASSERT_EQ(pending().size(), 1u);
    // 40 % of the tank's 100 is 40, which makes 80; the buff's own 10 hit points do not show here.
    EXPECT_EQ(first->remainingHp, 80);
    EXPECT_EQ(second->remainingHp, 100); // at full health: healed by 0
    EXPECT_THAT(amounts(*made), ElementsAre(40, 0));
    EXPECT_THAT(buffClasses(*first), ElementsAre("HitpointBuff"));

    // The second round proves that a redone card can be undone again and that repeating it does
    // not add up heals or buffs.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(undo());
        EXPECT_EQ(first->remainingHp, 40);
        EXPECT_EQ(second->remainingHp, 100);
        EXPECT_TRUE(first->buffs.buffs.empty());
        EXPECT_TRUE(second->buffs.buffs.empty());
        EXPECT_EQ(gold(1), 500);
        EXPECT_EQ(handSize(1), 1u);
        EXPECT_TRUE(pending().empty());

        ASSERT_TRUE(redo());
        EXPECT_EQ(first->remainingHp, 80);
        EXPECT_THAT(buffClasses(*first), ElementsAre("HitpointBuff"));
        // The unit healed by 0 gets the buff all the same.
        EXPECT_THAT(buffClasses(*second), ElementsAre("HitpointBuff"));
        EXPECT_EQ(gold(1), 340);
        EXPECT_EQ(handSize(1), 0u);
        EXPECT_EQ(pending().size(), 1u);
    }
}

// A full heal (-1) records what the unit gained, so undo brings the old hit points back instead of
// dealing 1 damage.
TEST_F(HealMakerTest, AFullHealIsUndoneByWhatItHealed)
{
    auto unitHealed = wounded("bunker", 10, 1, {1, 1}, 30);
    auto made = maker("repair");
    play(made, "repair", {10});
    EXPECT_EQ(unitHealed->remainingHp, 200);
    EXPECT_THAT(amounts(*made), ElementsAre(170));
    ASSERT_TRUE(undo());
    EXPECT_EQ(unitHealed->remainingHp, 30);
    ASSERT_TRUE(redo());
    EXPECT_EQ(unitHealed->remainingHp, 200);
    ASSERT_TRUE(undo());
    EXPECT_EQ(unitHealed->remainingHp, 30);
}

TEST_F(HealMakerTest, TheServersTurnGivesWhatThePreviewShowed)
{
    wounded("tank", 10, 1, {1, 1}, 40);
    wounded("infantry", 11, 3, {6, 4}, 10);
    wounded("tank", 12, 2, {1, 4}, 99);
    giveCard(1, 4, "triage");
    // Taken with the card in slot 4 but before it is played, so the turn starts from unhealed
    // units and still finds the card its order names.
    const auto start = snapshot();
    play(maker("triage"), "triage", {10, 11, 12});
    ASSERT_EQ(pending().size(), 1u);

    // The turn is worked out on start, while state keeps the preview; tank 10 must reach 40 + 25 =
    // 65 in both.
    resolve(start, pending()[0]);
    EXPECT_EQ(unitIds(*start), unitIds(state));
    for (int32_t id : {10, 11, 12}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(unitIn(*start, id)->remainingHp, unit(id)->remainingHp);
    }
    EXPECT_EQ(unit(10)->remainingHp, 65);
    EXPECT_EQ(gold(1), 430);
}
