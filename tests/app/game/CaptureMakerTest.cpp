/*
 * Plays capture cards, which move mercenaries of other owners to the local player. A click changes
 * the unit's owner in the previewed state at once, and the maker keeps an entry for it so that a
 * cancel or an undo can return the unit to the owner it had. Once the count is reached, the order
 * carries the unit ids, and the resolved turn must give the same ownership as the preview.
 */
#include "MakerGame.h"

#include "app/game/CaptureMaker.h"
#include "world/cards/CaptureCard.h"

#include <gmock/gmock.h>

namespace vx::test {
namespace {

using ::testing::ElementsAre;

// Mercenaries (transitory, not heroes) 30 of the enemy 3, 31 of the enemy 4, 32 of the teammate
// 2, 33 without owner and 34 of the local player; the enemy's regular unit 35 and transitory hero
// 36; the local player's unit 10. "crew" hires three, "charm" is no mercenary card.
class CaptureMakerTest : public MakerGame {
protected:
    void SetUp() override
    {
        MakerGame::SetUp();
        if (HasFatalFailure())
            return;
        card("crew", "mercenary = true; count = 3; cost = 70; category = mercenaries;");
        // Leaves out mercenary = true, so this card refuses even a unit that "crew" would take.
        card("charm", "count = 1; cost = 10; category = special;");
        // Makes a unit that counts as a mercenary, which needs transitory to be set. The unit is
        // returned so that a caller can change it further, as with the hero 36.
        const auto mercenary = [](HexState& s, int32_t id, uint32_t owner, const HexCoord& at) {
            auto hired = addUnit(s, id, owner, at);
            hired->transitory = true;
            hired->timeToLive = 5;
            return hired;
        };
        // The helper is captured by copy because it is local to SetUp(), while the layout is kept
        // and run later. A reference would dangle once SetUp() has returned.
        units = [mercenary](HexState& s) {
            addUnit(s, 10, 1, {0, 0});
            mercenary(s, 30, 3, {1, 1});
            mercenary(s, 31, 4, {2, 1});
            mercenary(s, 32, 2, {3, 1});
            // Owner 0 means that nobody owns the unit; undo has to bring back this value as well.
            mercenary(s, 33, 0, {4, 1});
            mercenary(s, 34, 1, {5, 1});
            addUnit(s, 35, 3, {1, 3});
            mercenary(s, 36, 3, {2, 3})->hero = true;
            // Being transitory is not enough: the hero flag alone makes this unit fail the
            // mercenary check that unit 30 passes.
            addUnit(s, 37, 3, {6, 4});
            addUnit(s, 38, 4, {7, 5});
        };
    }
    void card(const std::string& code, const std::string& keys)
    {
        data.write("definitions/cards/" + code + "Desc.bpf", "A0\nobject CaptureDesc { " + keys + " }");
        data.write("definitions/cards/" + code + ".bpf",
                   "A0\nobject CardDefinition { input = object OrderInputHandler { maker = object CaptureMaker { "
                   "prompt = \"Hire a unit\"; desc = defined cards/" + code + "Desc; } } }");
    }
    CaptureMaker& maker() { return dynamic_cast<CaptureMaker&>(*handler->maker); }
};

TEST_F(CaptureMakerTest, ThreeMercenariesOfAnyOtherOwnerAreTakenCountedOnlyForTheLastAndTheTurnAgrees)
{
    edit("crew");
    ASSERT_TRUE(play("crew"));
    EXPECT_TRUE(traced("charging player 1 70 gold to use capture card")) << trace();
    EXPECT_EQ(handler->promptText, "Hire a unit");
    clickUnit(30);
    // Ownership changes with the click, before there is an order.
    EXPECT_EQ(unit(30)->playerId, local);
    EXPECT_EQ(handler->promptText, "Hire a unit");
    clickUnit(32);
    // Two of three units are taken, so the last one is asked for with its number. After the first
    // pick the prompt still had no count.
    EXPECT_EQ(handler->promptText, "Hire a unit (3,3)");
    clickUnit(33);
    EXPECT_TRUE(handler->done);
    InputHandlerStack::instance()->processPending();
    for (int32_t id : {30, 32, 33})
        EXPECT_EQ(unit(id)->playerId, local) << id;

    ASSERT_EQ(pending().size(), 1u);
    auto order = std::dynamic_pointer_cast<CaptureCard>(pending().front());
    ASSERT_TRUE(order);
    // The ids keep the order in which the units were clicked.
    EXPECT_THAT(order->unitIds, ElementsAre(30u, 32u, 33u));
    EXPECT_EQ(order->cardSlot, slot);

    auto after = resolve("crew", {order});
    expectNoCardCancelled();
    // Units that were not hired are compared too, so the turn may not change the owner of any
    // other unit.
    for (const auto& shown : state().units) {
        std::shared_ptr<Unit> played;
        ASSERT_TRUE(after->findUnit(shown->id, played));
        EXPECT_EQ(played->playerId, shown->playerId) << shown->id;
    }
    EXPECT_EQ(after->findPlayer(local)->gold, me().gold);
}

TEST_F(CaptureMakerTest, RefusalsComeInTheirOrder)
{
    // The rows show the order of the checks. Unit 10 is both the player's own and no mercenary,
    // and gets the text about own units, so ownership is tested first. Unit 35 belongs to an enemy
    // and so reaches the mercenary check.
    const struct {
        const char* code;
        int32_t unitId;
        const char* refusal;
    } cases[] = {
        {"crew", 37, "invalid unit"},
        {"charm", 30, "cannot be applied a unit"},
        {"crew", 34, "cannot be applied to your own units"},
        {"crew", 10, "cannot be applied to your own units"},
        {"crew", 35, "must be applied to a mercenary unit"},
        {"crew", 36, "must be applied to a mercenary unit"},
    };
    // Unit 37 is shown but gone from the state.
    const auto prepare = [](HexState& edited) { edited.units.remove_if([](const auto& u) { return u->id == 37; }); };
    for (const auto& c : cases)
        EXPECT_THAT(unitRefusal(c.code, c.unitId, prepare), ElementsAre(c.refusal)) << c.code << " " << c.unitId;

    edit("crew");
    ASSERT_TRUE(play("crew"));
    clickUnit(31);
    // After the first click unit 31 already belongs to the local player. The check for a repeated
    // choice must therefore come before the one for own units, or the player would get the wrong
    // message.
    clickUnit(31);
    EXPECT_EQ(log->lines.back(), "unit has already been selected for this card");
    EXPECT_EQ(maker().entries.size(), 1u);
}

TEST_F(CaptureMakerTest, CancellingGivesEachUnitBackToItsOwnFormerOwnerAndRedoTakesThemAgain)
{
    edit("crew");
    ASSERT_TRUE(play("crew"));
    clickUnit(30);
    clickUnit(31);
    // Only two of the three units are chosen, so this cancels an unfinished card. Units 30 and 31
    // come from different players, which means one remembered owner for the whole card would not
    // do.
    escape();
    EXPECT_TRUE(traced("refunding player 1 70 gold for canceling capture card")) << trace();
    EXPECT_EQ(unit(30)->playerId, 3u);
    EXPECT_EQ(unit(31)->playerId, 4u);
    EXPECT_EQ(me().gold, startGold);
    ASSERT_EQ(me().cards.size(), 1u);
    EXPECT_EQ(me().cards.front().slot, slot);
    EXPECT_TRUE(pending().empty());

    edit("crew");
    ASSERT_TRUE(play("crew"));
    clickUnit(30);
    clickUnit(31);
    clickUnit(33);
    InputHandlerStack::instance()->processPending();
    ASSERT_TRUE(undo());
    EXPECT_EQ(unit(30)->playerId, 3u);
    EXPECT_EQ(unit(31)->playerId, 4u);
    EXPECT_EQ(unit(33)->playerId, 0u);
    // Too little gold for the redo: the units are taken all the same and nothing is charged.
    me().gold = 10;
    ASSERT_TRUE(redo());
    for (int32_t id : {30, 31, 33})
        EXPECT_EQ(unit(id)->playerId, local) << id;
    EXPECT_EQ(me().gold, 10);
    // The card leaves the hand and its order is pending again even though the 70 gold was not
    // there to pay.
    EXPECT_TRUE(me().cards.empty());
    EXPECT_EQ(pending().size(), 1u);
}

} // namespace
} // namespace vx::test
