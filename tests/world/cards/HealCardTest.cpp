/*
 * Plays heal cards against wounded units and compares three results: the unit's hitpoints, the
 * recorded events and the debug trace. The fixture writes three descriptors, a fixed amount, a
 * percentage with a buff, and a full heal; card() then deals one of them to player 1. The tests
 * show that the list of targets is checked as a whole before anything is paid or healed, and that
 * units are then handled one by one, heal first and buff second. A failure in the first stage is
 * free, while one in the second keeps what was already done.
 */
#include "world/cards/HealCard.h"

#include "world/ArmorBuff.h"
#include "world/cards/CardGame.h"

namespace {

class HealCardTest : public vx::test::CardGame {
protected:
    void SetUp() override
    {
        CardGame::SetUp();
        // Without a count key the card takes a single unit.
        writeDesc("medic", "object HealDesc { percentage = false; value = 50; ground = true; cost = 40; "
                           "cardName = Medic; category = heal; }");
        writeDesc("triage", "object HealDesc { percentage = true; value = 25; count = 3; ground = true; "
                            "buff = object ArmorBuff { percentage = 0.1; name = Brace; timeToLive = 2; } "
                            "cost = 40; cardName = Triage; category = heal; }");
        writeDesc("full", "object HealDesc { percentage = false; value = -1; ground = true; cost = 40; "
                          "cardName = Full; category = heal; }");
    }

    // Also puts the card into slot 2 of player 1's hand, so that slot must be free again before
    // the next call.
    vx::HealCard card(const std::string& code, std::vector<uint32_t> units)
    {
        vx::HealCard c;
        c.unitIds = std::move(units);
        deal(c, 1, code);
        return c;
    }
    std::shared_ptr<vx::Unit> wounded(int32_t id, uint32_t owner, int32_t hitpoints, int32_t remaining)
    {
        // Spreads the units along row 1 by id: 4 stands at (1, 1) and 9 at (6, 1), still inside
        // the field of width 10.
        auto unit = addUnit(id, owner, {id - 3, 1}, vx::UnitType::Ground, hitpoints);
        unit->remainingHp = remaining;
        return unit;
    }
};

} // namespace

TEST_F(HealCardTest, AmountsAreCappedAtFullHealth)
{
    struct Case {
        const char* code;
        int32_t hitpoints;
        int32_t remaining;
        int32_t healed;
    };
    const Case cases[] = {
        {"medic", 90, 70, 20},   // capped
        {"medic", 90, 10, 50},
        {"triage", 90, 40, 22},  // 22.5 truncated
        {"triage", 100, 10, 25},
        {"full", 90, 5, -1},     // reported as -1, heals to full
        {"medic", 90, 90, 0},    // at full health: healed by 0
    };
    // Six cases use ids 4 to 9, so the last one, already at full health, is the unit 9 looked for
    // after the loop.
    int32_t id = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto unit = wounded(id, 3, c.hitpoints, c.remaining); // an enemy unit is healed alike
        // Repeated in each round because the unit just added has no recording display yet.
        record();
        auto order = card(c.code, {static_cast<uint32_t>(id)});
        // Each card costs 40, so without this the third would find only 20 gold left and be
        // refused.
        playerOf(1).gold = 100;
        events.clear();
        guard.debugOutput().clear();
        ASSERT_TRUE(apply(order));
        // For the full heal the event carries the real amount, 90 - 5 = 85, while the trace keeps
        // the descriptor's -1.
        EXPECT_EQ(eventLines().at(0), "heal " + std::to_string(id) + " " + std::to_string(c.healed == -1 ? c.hitpoints - c.remaining : c.healed));
        EXPECT_EQ(unit->remainingHp, c.healed == -1 ? c.hitpoints : c.remaining + c.healed);
        EXPECT_NE(trace().find(std::to_string(c.healed) + "hp on unit " + std::to_string(id)), std::string::npos)
            << trace();
        ++id;
    }
    EXPECT_NE(trace().find("heal card[medic] Medic 0hp on unit 9"), std::string::npos);
}

TEST_F(HealCardTest, ARefusedBuffEndsTheCardAfterItsHeal)
{
    auto first = wounded(4, 1, 100, 50);
    auto second = wounded(5, 1, 100, 50);
    // This unit already carries an armor buff, so the one from the card is refused.
    second->buffs.add(std::make_shared<vx::ArmorBuff>());
    auto third = wounded(6, 1, 100, 50);
    record();
    auto c = card("triage", {4, 5, 6});
    ASSERT_TRUE(apply(c));
    // Unit 5 gets its 25 hitpoints but no buff, and the card stops there: unit 6 is not reached,
    // and nothing is rolled back.
    EXPECT_EQ(eventLines(), (std::vector<std::string>{"heal 4 25", "buff 4 Brace", "heal 5 25"}));
    EXPECT_EQ(first->remainingHp, 75);
    EXPECT_EQ(second->remainingHp, 75);
    EXPECT_EQ(third->remainingHp, 50);
    EXPECT_NE(trace().find("heal card[triage] Triage placing buff Brace:2 on unit 4"), std::string::npos);
    EXPECT_NE(trace().find("buff not allowed"), std::string::npos);
    // The card counts as played despite the early end: 100 - 40 = 60, and it has left the hand.
    EXPECT_EQ(playerOf(1).gold, 60);
    EXPECT_EQ(handSize(1), 0u);
}

TEST_F(HealCardTest, AMissingUnitCancelsBeforeAnyHeal)
{
    auto unit = wounded(4, 1, 100, 50);
    record();
    // Marks id 40 as cancelled. It comes second in the list, so the untouched unit 4 shows that
    // the targets are checked before the first heal.
    ids.cancelled.push_back(40);
    auto c = card("medic", {4, 40});
    ASSERT_TRUE(apply(c));
    EXPECT_EQ(eventLines(), std::vector<std::string>{"message 1: heal card cancelled -- the unit specified no longer exists"});
    EXPECT_NE(trace().find("heal card cancelled -- the unit specified no longer exists"), std::string::npos);
    EXPECT_EQ(unit->remainingHp, 50);
    EXPECT_EQ(playerOf(1).gold, 100);
    EXPECT_EQ(handSize(1), 1u);
}

TEST_F(HealCardTest, OnlyAsManyUnitsOfTheAllowedTypesAsTheCardSays)
{
    wounded(4, 1, 100, 50);
    wounded(5, 3, 100, 50);
    // An air unit, while the descriptors allow only ground.
    addUnit(6, 1, {3, 1}, vx::UnitType::Air)->remainingHp = 50;
    record();
    struct Case {
        const char* code;
        std::vector<uint32_t> units;
        const char* message;
    };
    // Two units are too many for medic but within the three of triage, so the second case can fail
    // only on the unit type.
    for (const Case& c : {Case{"medic", {4, 5}, "heal card cancelled -- too many units for this card"},
                          Case{"triage", {4, 6}, "heal card cancelled -- one or more units is not a valid type for this card"}}) {
        SCOPED_TRACE(c.message);
        auto order = card(c.code, c.units);
        events.clear();
        ASSERT_TRUE(apply(order));
        EXPECT_EQ(eventLines(), std::vector<std::string>{std::string("message 1: ") + c.message});
        EXPECT_EQ(playerOf(1).gold, 100);
        EXPECT_EQ(handSize(1), 1u);
        // The refused card stayed in slot 2, which the next round deals into.
        playerOf(1).cards.clear();
    }
    for (const auto& unit : state.units)
        EXPECT_EQ(unit->remainingHp, 50);
}
