/*
 * Checks cards that credit chosen units with kills, and the rank and healing that come with them.
 * A maker takes units one by one through its handler and changes them at once as a preview; when
 * the card's count is reached the handler ends and a pending order lists the unit ids. Undo and
 * redo must walk kills, health and rank buffs back and forth along with the gold, and a cancel
 * gives back what was already credited. The last test resolves the order on a snapshot and expects
 * the preview's values.
 */
#include "UnitCardMakerGame.h"
#include "app/game/TrainingMaker.h"
#include "world/cards/TrainingCard.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using vx::TrainingMaker;

namespace {

// "drill" credits one ground unit or infantry with a kill; "college" two ground or air units with
// two kills each; "idle" credits nothing.
class TrainingMakerTest : public vx::test::UnitCardMakerGame {
protected:
    void SetUp() override
    {
        UnitCardMakerGame::SetUp();
        writeDesc("drill", "object TrainingDesc { count = 1; kills = 1; ground = true; infantry = true; "
                           "cardName = Drill; cost = 40; category = buffedUnits; }");
        writeDesc("college", "object TrainingDesc { count = 2; kills = 2; ground = true; air = true; "
                             "cardName = College; cost = 120; category = buffedUnits; }");
        writeDesc("idle", "object TrainingDesc { count = 1; kills = 0; ground = true; cardName = Idle; cost = 10; "
                          "category = buffedUnits; }");
        // Takes infantry and buildings but not ground units, which gives the refusal test a card
        // that turns a plain tank away.
        writeDesc("barracks", "object TrainingDesc { count = 1; kills = 1; infantry = true; buildings = true; "
                              "cardName = Barracks; cost = 10; category = buffedUnits; }");
    }

    std::shared_ptr<TrainingMaker> maker(const std::string& code)
    {
        return makerOf<TrainingMaker>(code, "Choose a unit to train");
    }
    // Kills and health are set by hand after the unit is in play, so it carries no rank buff yet,
    // even with enough kills for one.
    std::shared_ptr<vx::Unit> veteranToBe(int32_t id, uint32_t owner, const vx::HexCoord& hex, int32_t kills,
                                          int32_t remaining)
    {
        auto unit = place("tank", id, owner, hex);
        unit->kills = kills;
        unit->remainingHp = remaining;
        return unit;
    }
};

} // namespace

TEST_F(TrainingMakerTest, OneKillMakesAVeteranAndUndoTakesRankAndHealBack)
{
    auto trainee = veteranToBe(10, 1, {1, 1}, 1, 50);
    auto nearlyFull = veteranToBe(11, 1, {3, 3}, 1, 95);
    auto made = maker("drill");
    // The card is played with no unit picked, so that the prompt can be read before the only
    // choice ends the handler.
    auto handler = play(made, "drill", {});
    EXPECT_EQ(handler->promptText, "Choose a unit to train"); // no counter
    choose(10);
    EXPECT_FALSE(onStack(handler));
    // The second kill is the one that makes a veteran; it brings the buff and the heal of 50 + 15
    // = 65.
    EXPECT_EQ(trainee->kills, 2);
    EXPECT_EQ(trainee->remainingHp, 65); // 15 % of 100
    EXPECT_THAT(buffClasses(*trainee), ElementsAre("VeteranBuff"));
    ASSERT_EQ(pending().size(), 1u);
    auto order = std::dynamic_pointer_cast<vx::TrainingCard>(pending()[0]);
    ASSERT_TRUE(order);
    EXPECT_THAT(order->unitIds, ElementsAre(10u));
    // The drill costs 40: 500 - 40 = 460.
    EXPECT_EQ(gold(1), 460);

    // The second round undoes the redo, which has to record its heal and rank as well as the first
    // play did.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(undo());
        EXPECT_EQ(trainee->kills, 1);
        EXPECT_EQ(trainee->remainingHp, 50);
        EXPECT_TRUE(trainee->buffs.buffs.empty());
        EXPECT_EQ(gold(1), 500);
        EXPECT_EQ(handSize(1), 1u);
        ASSERT_TRUE(redo());
        EXPECT_EQ(trainee->kills, 2);
        EXPECT_EQ(trainee->remainingHp, 65);
        EXPECT_THAT(buffClasses(*trainee), ElementsAre("VeteranBuff"));
        EXPECT_EQ(gold(1), 460);
    }

    // The promotion heals no further than full health.
    auto topUp = maker("drill");
    play(topUp, "drill", {11}, 5);
    EXPECT_EQ(nearlyFull->remainingHp, 100);
    ASSERT_EQ(topUp->trained.size(), 1u);
    // The record holds what was really healed: 95 + 15 stops at 100, so it is 5. Taking back the
    // full 15 would leave 85 and not 95.
    EXPECT_THAT(topUp->trained[0].healed, ElementsAre(5));
}

TEST_F(TrainingMakerTest, FourKillsAndTwoMoreMakeALegendAndUndoWalksBackKillByKill)
{
    auto trainee = veteranToBe(10, 3, {1, 1}, 4, 50); // an enemy's unit is accepted
    auto second = veteranToBe(11, 1, {4, 4}, 0, 100);
    auto made = maker("college");
    auto handler = play(made, "college", {10});
    EXPECT_EQ(handler->promptText, "Choose a unit to train");
    choose(11);
    EXPECT_FALSE(onStack(handler));
    EXPECT_EQ(trainee->kills, 6);
    EXPECT_EQ(trainee->remainingHp, 65);
    EXPECT_THAT(buffClasses(*trainee), ElementsAre("LegendBuff"));
    ASSERT_EQ(made->trained.size(), 2u);
    // There is one entry for each credited kill. The fifth kill heals 15 and the sixth nothing, so
    // health ends at 50 + 15 = 65.
    EXPECT_THAT(made->trained[0].healed, ElementsAre(15, 0));
    EXPECT_EQ(second->kills, 2);
    EXPECT_THAT(made->trained[1].healed, ElementsAre(0, 0)); // already at full health

    ASSERT_TRUE(undo());
    EXPECT_EQ(trainee->kills, 4);
    EXPECT_EQ(trainee->remainingHp, 50);
    // The unit was given its 4 kills without a buff, so this VeteranBuff was added by the undo,
    // which goes by the kill count and not by a saved list of buffs.
    EXPECT_THAT(buffClasses(*trainee), ElementsAre("VeteranBuff")); // the rank of 4 kills
    EXPECT_EQ(second->kills, 0);
    // Back at 0 kills there is no rank left, so the buff gained on the way to 2 has to go.
    EXPECT_TRUE(second->buffs.buffs.empty());
    ASSERT_TRUE(redo());
    EXPECT_EQ(trainee->kills, 6);
    EXPECT_THAT(buffClasses(*trainee), ElementsAre("LegendBuff"));
    EXPECT_EQ(second->kills, 2);
}

TEST_F(TrainingMakerTest, NoKillsListsTheUnitAndChangesNothing)
{
    auto trainee = veteranToBe(10, 1, {1, 1}, 1, 50);
    auto made = maker("idle");
    play(made, "idle", {10});
    ASSERT_EQ(pending().size(), 1u);
    // A card that credits nothing still takes its unit and makes an order, so the play ends
    // normally and can be undone for its gold.
    EXPECT_THAT(std::dynamic_pointer_cast<vx::TrainingCard>(pending()[0])->unitIds, ElementsAre(10u));
    EXPECT_EQ(trainee->kills, 1);
    EXPECT_EQ(trainee->remainingHp, 50);
    ASSERT_TRUE(undo());
    EXPECT_EQ(trainee->kills, 1);
    EXPECT_EQ(gold(1), 500);
}

TEST_F(TrainingMakerTest, RefusalsKeepAskingAndChangeNothing)
{
    place("tank", 10, 1, {1, 1});
    place("fighter", 11, 1, {2, 1});
    place("infantry", 12, 1, {3, 1});
    place("bunker", 13, 1, {1, 4});
    place("tankhero", 14, 1, {4, 4});
    // Units in "picked" are accepted first and "refused" is the choice under test. The last row
    // picks unit 10 twice on a card for two units, so only the repeat is turned down.
    const struct {
        const char* code;
        std::vector<int32_t> picked;
        int32_t refused;
        const char* text;
    } cases[] = {
        {"drill", {}, 99, "invalid unit"},
        {"barracks", {}, 10, "cannot be applied to ground units"},
        {"drill", {}, 11, "cannot be applied to air units"},
        {"college", {}, 12, "cannot be applied to infantry units"},
        {"drill", {}, 13, "cannot be applied to buildings"},
        {"college", {}, 14, "cannot be applied to hero units"},
        {"college", {10}, 10, "must be applied to different units"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto made = maker(c.code);
        auto handler = play(made, c.code, c.picked);
        // The kills are read after the accepted picks. In the last row the college has already
        // given unit 10 two kills, so the refusal must leave 2 and not 0.
        const int32_t kills = unit(10)->kills;
        // The trace is emptied here so that the expected text can come only from the refused
        // choice.
        guard.debugOutput().clear();
        choose(c.refused);
        EXPECT_NE(trace().find(c.text), std::string::npos) << trace();
        EXPECT_TRUE(onStack(handler));
        EXPECT_EQ(made->trained.size(), c.picked.size());
        EXPECT_EQ(unit(10)->kills, kills);
        EXPECT_EQ(unit(14)->kills, 0);
        escape();
        // The cancel also takes back the two kills of the accepted pick, along with refunding the
        // card.
        EXPECT_EQ(unit(10)->kills, 0);
        EXPECT_EQ(gold(1), 500);
    }
}

TEST_F(TrainingMakerTest, TheServersTurnGivesWhatThePreviewShowed)
{
    veteranToBe(10, 1, {1, 1}, 4, 50);
    veteranToBe(11, 2, {1, 4}, 1, 100);
    // The card goes into the hand before the snapshot, because the turn starts from the snapshot
    // and spends the card there; playing it changes only the edited state.
    giveCard(1, 4, "college");
    const auto start = snapshot();
    play(maker("college"), "college", {10, 11});
    ASSERT_EQ(pending().size(), 1u);

    resolve(start, pending()[0]);
    for (int32_t id : {10, 11}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(unitIn(*start, id)->kills, unit(id)->kills);
        EXPECT_EQ(unitIn(*start, id)->remainingHp, unit(id)->remainingHp);
        EXPECT_EQ(buffClasses(*unitIn(*start, id)), buffClasses(*unit(id)));
    }
    // Fixed numbers as well, since two states in which nothing happened would also be equal: 4 + 2
    // = 6 and 1 + 2 = 3.
    EXPECT_EQ(unit(10)->kills, 6);
    EXPECT_EQ(unit(11)->kills, 3);
}
