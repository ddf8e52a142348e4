/*
 * Checks how a window's alpha, scale and offset are animated over time. Animators are handed to
 * playAnimator, advanced by updateAnimators with a step in seconds, and leave the window when they
 * finish, at which point their completion event runs. The tests compare the animated value and
 * often the animator count after a step, and look for events in a log that the fixture shares with
 * its window. Events can themselves start or clear animators, so the list may change while an
 * update is running.
 */
#include "UiTestTypes.h"

#include "support/PlatformGuard.h"
#include "ui/AlphaAnimator.h"
#include "ui/PositionAnimator.h"
#include "ui/SizeAnimator.h"
#include "ui/WindowAnimationAction.h"
#include "ui/WindowPostEventAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// speed is a length per second: at 100, a step of 0.125 seconds covers 12.5.
std::shared_ptr<PositionAnimator> slide(Vector2i target, float speed, const std::string& onComplete = "")
{
    auto a = std::make_shared<PositionAnimator>();
    a->target = target;
    a->speed = speed;
    a->onComplete = onComplete;
    return a;
}

// Wraps animators in an action, so that an event handler can start them from inside
// updateAnimators. With clearExisting left true, the action also drops whatever the window is
// already playing.
std::shared_ptr<WindowAnimationAction> animate(std::vector<std::shared_ptr<WindowAnimator>> animators,
    bool clearExisting = true)
{
    auto action = std::make_shared<WindowAnimationAction>();
    action->animators = std::move(animators);
    action->clearExisting = clearExisting;
    return action;
}

class WindowAnimatorTest : public ::testing::Test {
protected:
    WindowAnimatorTest()
    {
        // The name prefixes the window's log lines, which is why the tests look for text such as
        // "w: event faded".
        window.name = "w";
        window.log = log;
        window.drawnSinceOpen = true; // on screen: initial values are not applied
    }
    size_t count(const std::string& line) const { return static_cast<size_t>(std::count(log->begin(), log->end(), line)); }

    PlatformGuard guard;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    LoggingWindow window;
};

} // namespace

TEST_F(WindowAnimatorTest, AFadeStepsToItsTargetAndFinishesOneStepLater)
{
    // No actions are registered for the event, so the log line and the debug trace are what show
    // that it ran.
    window.eventHandlers["faded"] = {};
    window.playAnimator(fade(0.0f, 2.0f, "faded"), false);
    // Each step moves 2.0 * 0.125 = 0.25. The fourth lands exactly on 0 but the animator is still
    // counted; the fifth finds nothing left to move and finishes, and only then does the event
    // run.
    for (float expected : {0.75f, 0.5f, 0.25f, 0.0f}) {
        window.updateAnimators(0.125f);
        EXPECT_FLOAT_EQ(window.alpha, expected);
        EXPECT_EQ(window.animatorCount(), 1u);
    }
    EXPECT_EQ(count("w: event faded"), 0u);
    window.updateAnimators(0.125f);
    EXPECT_FLOAT_EQ(window.alpha, 0.0f);
    EXPECT_EQ(window.animatorCount(), 0u);
    EXPECT_EQ(count("w: event faded"), 1u);
    EXPECT_NE(guard.debugOutput().text().find("fireing window animator onComplete event faded\n"), std::string::npos);

    // Growing works the same way, upwards; a value already on its target finishes at once.
    auto grow = std::make_shared<SizeAnimator>();
    // 4.0 * 0.125 = 0.5 takes the scale from 1 to 1.5 in one step; the second step finishes.
    grow->target = 1.5f;
    grow->speed = 4.0f;
    window.playAnimator(grow, false);
    window.updateAnimators(0.125f);
    EXPECT_FLOAT_EQ(window.scale, 1.5f);
    EXPECT_EQ(window.animatorCount(), 1u);
    window.updateAnimators(0.125f);
    EXPECT_EQ(window.animatorCount(), 0u);
}

TEST_F(WindowAnimatorTest, ASlideLandsOnItsTarget)
{
    struct Case {
        Vector2i target;
        std::vector<float> ys; // after each step
        size_t finishesAt;     // 1-based step
    };
    // At speed 100 a step covers 12.5. For 40 the fourth step has only 2.5 left, so it is cut
    // short and finishes there and then; for 50 it covers the remaining 12.5 exactly, and one more
    // step is needed to finish.
    const Case cases[] = {
        {{0, 40}, {12.5f, 25.0f, 37.5f, 40.0f}, 4},
        {{0, 50}, {12.5f, 25.0f, 37.5f, 50.0f, 50.0f}, 5},
    };
    for (const Case& c : cases) {
        window.offset = {0.0f, 0.0f};
        window.playAnimator(slide(c.target, 100.0f), false);
        for (size_t i = 0; i < c.ys.size(); ++i) {
            window.updateAnimators(0.125f);
            EXPECT_FLOAT_EQ(window.offset.y, c.ys[i]) << c.target.y << " step " << i + 1;
            EXPECT_FLOAT_EQ(window.offset.x, 0.0f);
            // i counts from 0 and finishesAt from 1, so the animator is still held while i + 1 is
            // below finishesAt.
            EXPECT_EQ(window.animatorCount(), i + 1 < c.finishesAt ? 1u : 0u) << c.target.y << " step " << i + 1;
        }
    }
    // Speed 0 never finishes; a diagonal slide keeps to the line.
    window.offset = {0.0f, 0.0f};
    window.playAnimator(slide({30, 40}, 0.0f), false);
    window.updateAnimators(1.0f);
    EXPECT_EQ(window.animatorCount(), 1u);
    window.clearAnimators();
    // The distance is 50 and the step covers 25 * 0.2 = 5, a tenth of it, hence a tenth of (30,
    // 40).
    window.playAnimator(slide({30, 40}, 25.0f), false);
    window.updateAnimators(0.2f);
    EXPECT_FLOAT_EQ(window.offset.x, 3.0f);
    EXPECT_FLOAT_EQ(window.offset.y, 4.0f);
}

TEST_F(WindowAnimatorTest, InitialValuesApplyOnlyToAWindowNotDrawnSinceItOpened)
{
    auto fadeIn = fade(1.0f, 2.0f);
    fadeIn->initialAlpha = 0.0f;
    auto move = slide({0, 0}, 10.0f);
    move->initialOffset = {0, 30};

    // 0.4 is neither the initial 0 nor the target 1, so a value applied by playAnimator would
    // show.
    window.alpha = 0.4f;
    window.playAnimator(fadeIn, false);
    window.playAnimator(move, false);
    EXPECT_FLOAT_EQ(window.alpha, 0.4f);
    EXPECT_FLOAT_EQ(window.offset.y, 0.0f);

    window.clearAnimators();
    window.drawnSinceOpen = false;
    window.playAnimator(fadeIn, true);
    window.playAnimator(move, false);
    EXPECT_FLOAT_EQ(window.alpha, 0.0f);
    EXPECT_FLOAT_EQ(window.offset.y, 30.0f);
    EXPECT_TRUE(window.moveToFront);
}

TEST_F(WindowAnimatorTest, ClearingStopsAnimatorsWhereTheyAreWithoutTheirEvents)
{
    window.eventHandlers["done"] = {};
    window.playAnimator(fade(0.0f, 2.0f, "done"), false);
    window.updateAnimators(0.125f);
    // One step has taken alpha to 0.75; the update after clearing must neither move it on nor run
    // the event.
    window.clearAnimators();
    window.updateAnimators(0.125f);
    EXPECT_FLOAT_EQ(window.alpha, 0.75f);
    EXPECT_EQ(count("w: event done"), 0u);

    // clearPendingEvents drops them too.
    window.playAnimator(fade(0.0f, 2.0f, "done"), false);
    window.clearPendingEvents();
    EXPECT_EQ(window.animatorCount(), 0u);
}

TEST_F(WindowAnimatorTest, ACompletionEventThatStartsOrClearsAnimatorsRemovesExactlyTheFinishedOne)
{
    // "first" finishes in the first step and its event starts "chained" and drops "dropped".
    auto first = fade(1.0f, 2.0f, "next");
    auto dropped = std::make_shared<SizeAnimator>();
    dropped->target = 0.0f;
    dropped->speed = 1.0f;
    auto chained = slide({0, 10}, 40.0f);
    window.alpha = 1.0f;
    window.eventHandlers["next"] = {animate({chained})}; // clearExisting: drops "dropped"
    window.playAnimator(first, false);
    window.playAnimator(dropped, false);

    window.updateAnimators(0.125f);
    // The local pointers keep the animators alive after the window lets go of them, so they can
    // still be asked about.
    EXPECT_FALSE(window.isAnimating(*first));
    EXPECT_FALSE(window.isAnimating(*dropped));
    EXPECT_TRUE(window.isAnimating(*chained));
    EXPECT_FLOAT_EQ(window.scale, 1.0f);     // never stepped after it was dropped
    EXPECT_FLOAT_EQ(window.offset.y, 0.0f);  // takes its first step at the next update
    window.updateAnimators(0.125f);
    EXPECT_FLOAT_EQ(window.offset.y, 5.0f);

    // Without clearing: the finished one goes, the others and the new one stay, in order.
    window.clearAnimators();
    auto second = fade(1.0f, 2.0f, "more");
    auto keep = fade(0.0f, 0.5f);
    auto added = fade(0.0f, 0.5f);
    window.eventHandlers["more"] = {animate({added}, false)};
    window.playAnimator(second, false);
    window.playAnimator(keep, false);
    // second finishes at once and its event adds an animator in the middle of the update. keep
    // moves 0.5 * 0.125 = 0.0625, giving 0.9375; had added stepped as well, alpha would be 0.875.
    window.updateAnimators(0.125f);
    EXPECT_FALSE(window.isAnimating(*second));
    EXPECT_TRUE(window.isAnimating(*keep));
    EXPECT_TRUE(window.isAnimating(*added));
    EXPECT_EQ(window.animatorCount(), 2u);
    EXPECT_FLOAT_EQ(window.alpha, 0.9375f); // keep stepped once, added not yet
}
