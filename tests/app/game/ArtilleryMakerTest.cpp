/*
 * Plays the "barrage" card, which takes one visible hex, marks it in the world and shells it when
 * the turn is resolved. A case clicks a hex, lets the input stack process its pending work, and
 * then looks in two places: the pending order, and the world's effect list, where the maker's
 * marker stands. The marker, the gold, the card in hand and the order must appear and vanish
 * together through undo and redo.
 */
#include "MakerGame.h"

#include "app/game/ArtilleryMaker.h"
#include "graphics/AnimationController.h"
#include "world/PlaybackEffect.h"
#include "world/cards/ArtilleryCard.h"

#include <gmock/gmock.h>

namespace vx::test {
namespace {

using ::testing::ElementsAre;

// The local player's units 10 at (1, 1) and 11 at (2, 2) see three hexes around them; the enemy's
// unit 20 stands in sight at (3, 2), the teammate's unit 12 far off at (7, 5). The shipped
// "barrage" costs 60.
class ArtilleryMakerTest : public MakerGame {
protected:
    void SetUp() override
    {
        MakerGame::SetUp();
        if (HasFatalFailure())
            return;
        // Sight decides which clicks are accepted, so moving a unit here can change the visible
        // hexes. Unit 21 of player 4 is not clicked by any case.
        units = [](HexState& s) {
            addUnit(s, 10, 1, {1, 1});
            addUnit(s, 11, 1, {2, 2});
            addUnit(s, 12, 2, {7, 5});
            addUnit(s, 20, 3, {3, 2});
            addUnit(s, 21, 4, {5, 0});
        };
    }
    ArtilleryMaker& maker() { return dynamic_cast<ArtilleryMaker&>(*handler->maker); }
    // Gives the point on the terrain at the middle of a hex. The plane's second coordinate becomes
    // z, and y is the height, so swapping them would put the expected marker somewhere else.
    Vector3 ground(const HexCoord& hex)
    {
        const Vector2 c = terrain->transform.hexToWorld(hex);
        return {c.x, terrain->groundHeight(c, false), c.y};
    }
    std::vector<std::shared_ptr<DynamicObject>> liveEffects()
    {
        // An update of zero seconds lets the world bring its effect list up to date without
        // advancing time. The list is returned by value, so a caller's copy does not follow later
        // changes; call again after each step.
        World::instance()->update(0.0f);
        return World::instance()->effectObjects;
    }
};

TEST_F(ArtilleryMakerTest, AVisibleHexIsMarkedOnTheGroundAndTheOrderShellsIt)
{
    edit("barrage");
    ASSERT_TRUE(play("barrage"));
    EXPECT_TRUE(traced("charging player 1 60 gold to use artillery card")) << trace();
    EXPECT_EQ(me().gold, startGold - 60);
    EXPECT_EQ(handler->inputKind, HexInput);
    EXPECT_EQ(handler->promptText, "Select a hex you can see to shell") << "shown as written, not counted";
    EXPECT_FALSE(handler->hexesShown);

    // (7, 4) is only in the teammate's sight; (6, 0) in nobody's.
    clickHex({6, 0});
    EXPECT_THAT(log->lines, ElementsAre("hex is not visible"));
    EXPECT_TRUE(liveEffects().empty());
    clickHex({7, 4});
    EXPECT_TRUE(handler->done);
    InputHandlerStack::instance()->processPending();

    ASSERT_EQ(pending().size(), 1u);
    auto order = std::dynamic_pointer_cast<ArtilleryCard>(pending().front());
    ASSERT_TRUE(order);
    EXPECT_EQ(order->coord, HexCoord(7, 4));
    EXPECT_EQ(order->cardCode, "barrage");
    EXPECT_EQ(order->cardSlot, slot);

    const auto shown = liveEffects();
    ASSERT_EQ(shown.size(), 1u);
    // Compared by address: the one effect in the world must be the very marker the maker holds.
    ASSERT_EQ(shown.front(), maker().shownMarker());
    const Vector3 at = shown.front()->position;
    const Vector3 want = ground({7, 4});
    EXPECT_NEAR(at.x, want.x, 1e-3f);
    EXPECT_NEAR(at.y, want.y, 1e-3f);
    EXPECT_NEAR(at.z, want.z, 1e-3f);
    // Stops the test before the lines below go through a null visual or controller.
    ASSERT_TRUE(shown.front()->visual() && shown.front()->visual()->controller());
    EXPECT_EQ(shown.front()->visual()->controller()->animation(), shown.front()->visual()->animations().at("Idle"));
    EXPECT_TRUE(shown.front()->visual()->controller()->isPlaying());

    // The turn shells the hex the marker stood on, and the outside-order checks pass the card.
    auto after = resolve("barrage", {order});
    // The turn may produce events of other kinds; for those the cast gives null and they are
    // passed over. One playback effect on (7, 4) is enough.
    bool shelled = false;
    for (const auto& event : turnEvents) {
        if (auto effect = std::dynamic_pointer_cast<PlaybackEffect>(event))
            shelled = shelled || effect->coord == HexCoord(7, 4);
    }
    EXPECT_TRUE(shelled);
    expectNoCardCancelled();
    EXPECT_EQ(after->findPlayer(local)->gold, me().gold);
}

TEST_F(ArtilleryMakerTest, OverABlockingUnitTheMarkerStandsHigherAndUndoRedoToggleMarkerAndGold)
{
    edit("barrage");
    ASSERT_TRUE(play("barrage"));
    // The enemy's unit 20 stands on this hex, which is why the marker is expected 4.0 above the
    // ground height and not on it.
    clickHex({3, 2});
    InputHandlerStack::instance()->processPending();
    ASSERT_EQ(liveEffects().size(), 1u);
    EXPECT_NEAR(liveEffects().front()->position.y, ground({3, 2}).y + 4.0f, 1e-3f);

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(undo());
        EXPECT_TRUE(liveEffects().empty());
        EXPECT_EQ(me().gold, startGold);
        EXPECT_EQ(me().cards.size(), 1u);
        EXPECT_TRUE(pending().empty());
        EXPECT_TRUE(traced("refunding player 1 60 gold for canceling artillery card"));
        // The maker keeps its target after an undo. Redo gets no new click, so it has to find (3,
        // 2) here to place the marker and build the order again.
        EXPECT_EQ(maker().target, HexCoord(3, 2));

        ASSERT_TRUE(redo());
        ASSERT_EQ(liveEffects().size(), 1u);
        EXPECT_NEAR(liveEffects().front()->position.x, ground({3, 2}).x, 1e-3f);
        EXPECT_EQ(me().gold, startGold - 60);
        EXPECT_TRUE(me().cards.empty());
        ASSERT_EQ(pending().size(), 1u);
        EXPECT_EQ(std::dynamic_pointer_cast<ArtilleryCard>(pending().front())->coord, HexCoord(3, 2));
    }

    // The record let go without an undo: the marker goes with its maker.
    handler.reset();
    // The undo record may hold the maker as well as the handler does, so both are let go before
    // the marker is expected to be gone.
    UndoStack::instance()->clear();
    EXPECT_TRUE(liveEffects().empty());
}

TEST_F(ArtilleryMakerTest, WithoutTheGoldTheCardIsRefusedAndTheLogSaysWhy)
{
    edit("barrage");
    me().gold = 59;
    ASSERT_TRUE(play("barrage"));
    EXPECT_EQ(handler->state, OrderInputState::Failed);
    // The charging line is traced before the gold is compared with the cost, so its presence does
    // not prove that anything was paid. The unchanged 59 gold below does.
    EXPECT_TRUE(traced("charging player 1 60 gold to use artillery card"));
    EXPECT_TRUE(traced("not enough gold to execute card"));
    // Unlike the airlift card, which refuses without a word, this one tells the player, and does
    // so in a single line.
    EXPECT_THAT(log->lines, ElementsAre("not enough gold to execute card"));
    EXPECT_EQ(me().gold, 59);
    EXPECT_EQ(me().cards.size(), 1u);
    EXPECT_TRUE(liveEffects().empty());
}

} // namespace
} // namespace vx::test
