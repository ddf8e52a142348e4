/*
 * Checks the trigger list that answers kill, capture and move notices with the resource of the
 * first match. A notice looks for a trigger of its own kind with the given unit id; a one-shot
 * trigger leaves the list when it fires, while a repeating one stays and hides later matches.
 * Other tests cover changing unit ids, copying the list for a game, and writing it out and reading
 * it back. Several keep a pointer to a trigger beside the list, to see what a call on the list did
 * to it.
 */
#include "world/CaptureTrigger.h"
#include "world/GameTriggers.h"
#include "world/KillTrigger.h"
#include "world/MoveTrigger.h"
#include "world/Player.h"

#include "TextForms.h"
#include "support/Persistence.h"

#include <gtest/gtest.h>

using vx::CaptureTrigger;
using vx::GameTriggers;
using vx::HexCoord;
using vx::KillTrigger;
using vx::MoveTrigger;

namespace {

// Sets only the fields the three kinds have in common; a test sets those of a single kind itself.
template <class T>
std::shared_ptr<T> trigger(int32_t unitId, const std::string& resource, bool oneShot = true)
{
    auto t = std::make_shared<T>();
    t->unitId = unitId;
    t->resource = resource;
    t->oneShot = oneShot;
    return t;
}

// Fires each notice in turn and collects the resources ("-" for no trigger).
std::vector<std::string> killNotices(GameTriggers& triggers, std::initializer_list<int32_t> unitIds)
{
    std::vector<std::string> fired;
    for (int32_t id : unitIds) {
        std::string resource = "untouched";
        // A resource may be empty and still count as fired, so "-" marks no trigger. No test may
        // use "-" as a resource, or the check below would take a hit for a miss.
        fired.push_back(triggers.onKill(resource, id) ? resource : "-");
        if (fired.back() == "-") {
            EXPECT_EQ(resource, "untouched");
        }
    }
    return fired;
}

} // namespace

TEST(GameTriggersTest, OneShotTriggersFireOnceAndUncoverTheNextMatch)
{
    GameTriggers triggers;
    triggers.triggers = {trigger<KillTrigger>(5, "first"), trigger<KillTrigger>(5, "second"),
                         trigger<KillTrigger>(6, "")};
    // The first two notices for 5 use up "first" and "second", and the third finds nothing. Unit 7
    // has no trigger. Unit 6 fires once with its empty resource and is then used up as well.
    EXPECT_EQ(killNotices(triggers, {5, 5, 5, 7, 6, 6}),
              (std::vector<std::string>{"first", "second", "-", "-", "", "-"}));
    EXPECT_TRUE(triggers.triggers.empty());
}

TEST(GameTriggersTest, RepeatingTriggerFiresEveryTimeAndHidesLaterMatches)
{
    GameTriggers triggers;
    triggers.triggers = {trigger<KillTrigger>(5, "again", false), trigger<KillTrigger>(5, "hidden")};
    EXPECT_EQ(killNotices(triggers, {5, 5, 5}), (std::vector<std::string>{"again", "again", "again"}));
    // The second trigger is one-shot but was not reached, so it is still in the list.
    EXPECT_EQ(triggers.triggers.size(), 2u);
}

TEST(GameTriggersTest, EachKindAnswersOnlyItsOwnNotice)
{
    GameTriggers triggers;
    auto capture = trigger<CaptureTrigger>(3, "captured", false);
    capture->newOwnerId = 99; // plays no part in firing
    auto move = trigger<MoveTrigger>(3, "moved", false);
    move->playerId = 42; // plays no part either
    // All three share unit 3 and repeat, so only the kind of notice can decide which one answers.
    triggers.triggers = {capture, move, trigger<KillTrigger>(3, "killed", false)};

    std::string resource;
    EXPECT_TRUE(triggers.onCapture(resource, 3, 7));
    EXPECT_EQ(resource, "captured");
    EXPECT_TRUE(triggers.onCapture(resource, 3, 0)); // back to neutral: still an owner change
    EXPECT_FALSE(triggers.onCapture(resource, 4, 7));
    EXPECT_TRUE(triggers.onMove(resource, 3, HexCoord(9, 9)));
    EXPECT_EQ(resource, "moved");
    EXPECT_FALSE(triggers.onMove(resource, 4, HexCoord(0, 0)));
    EXPECT_TRUE(triggers.onKill(resource, 3));
    EXPECT_EQ(resource, "killed");
}

TEST(GameTriggersTest, RebindingFollowsUnitsExceptComputerHeadquartersTriggers)
{
    GameTriggers triggers;
    auto capture = trigger<CaptureTrigger>(10, "c");
    auto move = trigger<MoveTrigger>(10, "m");
    auto kill = trigger<KillTrigger>(10, "k");
    // Id 0 marks a headquarters trigger that is not bound yet. The one below already has an id, so
    // neither replacing nor binding may change it.
    auto hqKill = trigger<KillTrigger>(0, "hq");
    hqKill->useCpuHq = true;
    auto boundHqKill = trigger<KillTrigger>(10, "bound");
    boundHqKill->useCpuHq = true;
    triggers.triggers = {capture, move, kill, hqKill, boundHqKill};

    // Both calls name an id that a headquarters trigger holds, 10 and 0, to show that such
    // triggers are passed over.
    triggers.replaceUnitId(10, 31);
    triggers.replaceUnitId(0, 32);
    EXPECT_EQ(capture->unitId, 31);
    EXPECT_EQ(move->unitId, 31);
    EXPECT_EQ(kill->unitId, 31);
    EXPECT_EQ(hqKill->unitId, 0);
    EXPECT_EQ(boundHqKill->unitId, 10);

    triggers.bindCpuHq(1, false, 40); // a human headquarters binds nothing
    EXPECT_EQ(hqKill->unitId, 0);
    triggers.bindCpuHq(vx::Player::firstCpuId, true, 41);
    triggers.bindCpuHq(vx::Player::firstCpuId + 1, true, 42); // the first computer headquarters stays
    EXPECT_EQ(hqKill->unitId, 41);
    EXPECT_EQ(boundHqKill->unitId, 10);
    EXPECT_EQ(kill->unitId, 31);
}

TEST(GameTriggersTest, DetachedCopyLeavesTheOriginalAlone)
{
    GameTriggers map;
    auto hqKill = trigger<KillTrigger>(0, "hq");
    hqKill->useCpuHq = true;
    map.triggers = {hqKill, trigger<MoveTrigger>(4, "m")};

    // The trigger objects must be copied, not just the list of pointers. Otherwise binding 12 in
    // the game would also show in the map's trigger, which has to stay at 0 for the next game.
    GameTriggers game = map.detachedCopy();
    game.bindCpuHq(vx::Player::firstCpuId, true, 12);
    std::string resource;
    EXPECT_TRUE(game.onMove(resource, 4, HexCoord(1, 1)));
    EXPECT_EQ(hqKill->unitId, 0);
    EXPECT_EQ(map.triggers.size(), 2u);
    // The one-shot move trigger fired in the copy and left only the copy's list.
    EXPECT_EQ(game.triggers.size(), 1u);
}

TEST(GameTriggersTest, KindsWriteTheirOwnKeysFirstAndReadBack)
{
    GameTriggers triggers;
    auto kill = trigger<KillTrigger>(8, "ui_end", false);
    kill->useCpuHq = true;
    auto capture = trigger<CaptureTrigger>(2, "cap");
    capture->newOwnerId = 3;
    auto move = trigger<MoveTrigger>(6, "go");
    move->playerId = 4;
    triggers.triggers = {kill, capture, move};

    const std::string text = vx::test::documentOf(triggers);
    // The keys of the kind come first and the common oneShot and resource last. The move trigger
    // writes playerId ahead of unitId, unlike the capture trigger, whose owner follows the unit.
    vx::test::expectKeysInOrder(vx::test::boundDocumentOf(*kill), {"unitId", "useCpuHq", "oneShot", "resource"});
    vx::test::expectKeysInOrder(vx::test::boundDocumentOf(*capture), {"unitId", "newOwnerId", "oneShot", "resource"});
    vx::test::expectKeysInOrder(vx::test::boundDocumentOf(*move), {"playerId", "unitId", "oneShot", "resource"});

    GameTriggers back;
    auto reader = vx::test::readerOf(text);
    ASSERT_TRUE(reader);
    ASSERT_TRUE(back.restore(*reader));
    ASSERT_EQ(back.triggers.size(), 3u);
    // Writing the list again must give the same text, which covers the capture and move triggers
    // not examined singly below.
    EXPECT_EQ(vx::test::documentOf(back), text);
    // The cast succeeds only if the kind was restored along with the values, and the index shows
    // that the order was kept.
    auto readKill = std::dynamic_pointer_cast<KillTrigger>(back.triggers[0]);
    ASSERT_TRUE(readKill);
    EXPECT_EQ(readKill->unitId, 8);
    EXPECT_TRUE(readKill->useCpuHq);
    EXPECT_FALSE(readKill->oneShot);
    EXPECT_EQ(readKill->resource, "ui_end");
}
