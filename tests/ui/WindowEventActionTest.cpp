/*
 * Runs window actions against a logging window and checks what they leave behind: animators,
 * queued events, timers and playing sounds. An action is either executed directly or hung on an
 * event name in eventHandlers and set off by executeEvent or setShown. Fades, posted events and
 * timers then need updates to go on, which the fixture sends through the root in steps of 0.125 s.
 * The assertions read the window's own state and the log it shares with the fixture.
 */
#include "UiTestTypes.h"
#include "audio/TestSounds.h"

#include "audio/SoundManager.h"
#include "brask/io/ArchiveManager.h"
#include "support/PlatformGuard.h"
#include "support/TempDir.h"
#include "ui/AlphaAnimator.h"
#include "ui/ScreenRect.h"
#include "ui/WindowAnimationAction.h"
#include "ui/WindowPostEventAction.h"
#include "ui/WindowSoundAction.h"
#include "ui/WindowTimerAction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// A short mono WAV file, as the sound tests make them.
std::string wav(int frames)
{
    // The samples climb in steps of 1/40 from 0 to 0.475 and start again after 20 frames; at 22050
    // Hz the 2205 frames asked for below last 0.1 s.
    const auto bytes = makeWav(1, 22050, frames, [](int, int64_t frame) { return static_cast<float>(frame % 20) / 40.0f; });
    return std::string(bytes.begin(), bytes.end());
}

std::shared_ptr<WindowAnimationAction> animate(std::vector<std::shared_ptr<WindowAnimator>> animators)
{
    auto action = std::make_shared<WindowAnimationAction>();
    action->animators = std::move(animators);
    return action;
}

// A 100 x 100 window at (10, 10) under a root, drawn once so that it counts as on screen.
class WindowEventActionTest : public ::testing::Test {
protected:
    WindowEventActionTest()
    {
        ScreenRect::instance()->setRect({0, 0, 800, 600});
        root->size = {800, 600};
        // The root must have its rectangle before the child comes in, since addChild lays the
        // child out from it at once.
        root->layout({800, 600}, {0, 0, 800, 600});
        window->name = "w";
        window->position = {10, 10};
        window->size = {100, 100};
        window->log = log;
        root->addChild(false, window);
        std::vector<Matrix32> stack;
        root->render(stack, RenderContext{}, 1.0f);
    }
    void update(int frames = 1)
    {
        // 0.125 is exact in binary, so repeated steps add up without rounding: four are exactly
        // 0.5 s.
        for (int i = 0; i < frames; ++i)
            root->update(0.125f, {0, 0, 800, 600});
    }
    bool hits(int x, int y)
    {
        std::shared_ptr<Window> found;
        return root->hitTest({x, y}, found) && found == window;
    }

    PlatformGuard guard;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Window> root = std::make_shared<Window>();
    std::shared_ptr<LoggingWindow> window = std::make_shared<LoggingWindow>();
};

} // namespace

TEST_F(WindowEventActionTest, ACloseFadeHidesTheWindowOnlyWhenItsCompletionRaisesCloseEnd)
{
    for (bool raisesEnd : {true, false}) {
        window->setShown(true, true);
        // A handler on close, whatever it holds, keeps the window from posting closeEnd itself, so
        // here only the fade can raise it.
        window->eventHandlers["close"] = {animate({fade(0.0f, 2.0f, raisesEnd ? "closeEnd" : "")})};
        window->setShown(false, false);
        // At 2 per second a fade from 1.0 loses 0.25 a step and reaches 0 on the fourth. The
        // closeEnd it raises is run by the fifth update, so the window still shows here.
        update(4);
        EXPECT_TRUE(window->show);
        EXPECT_FLOAT_EQ(window->alpha, 0.0f);
        update();
        EXPECT_EQ(window->show, !raisesEnd) << raisesEnd;
        EXPECT_EQ(hits(50, 50), !raisesEnd) << raisesEnd; // faded out but still there without the End
        EXPECT_EQ(window->animatorCount(), 0u);
    }
}

TEST_F(WindowEventActionTest, AnimationActionsClearRunningAnimatorsUnlessToldNotTo)
{
    auto out = fade(0.0f, 1.0f, "outDone");
    auto in = fade(1.0f, 1.0f);
    window->playAnimator(out, false);
    update(); // alpha 0.875

    auto action = animate({in});
    EXPECT_TRUE(action->clearExisting); // the default
    action->execute(*window);
    EXPECT_FALSE(window->isAnimating(*out));
    EXPECT_TRUE(window->isAnimating(*in));

    // Without clearing, both run on alpha in list order.
    window->clearAnimators();
    // From 0.5 neither fade reaches its end within one step, so both are still running when their
    // changes cancel out.
    window->alpha = 0.5f;
    action->clearExisting = false;
    window->playAnimator(out, false);
    action->moveToFront = true;
    action->execute(*window);
    EXPECT_EQ(window->animatorCount(), 2u);
    EXPECT_TRUE(window->moveToFront);
    window->updateAnimators(0.125f);
    EXPECT_FLOAT_EQ(window->alpha, 0.5f); // down by 0.125, then up by 0.125

    // An empty list with clearing just stops what runs.
    animate({})->execute(*window);
    EXPECT_EQ(window->animatorCount(), 0u);
    EXPECT_EQ(std::count(log->begin(), log->end(), "w: event outDone"), 0);
}

TEST_F(WindowEventActionTest, PostAndTimerActionsQueueTheirEvents)
{
    auto post = std::make_shared<WindowPostEventAction>();
    post->event = "posted";
    auto timer = std::make_shared<WindowTimerAction>();
    timer->event = "timed";
    timer->seconds = 0.2f;
    window->eventHandlers["go"] = {post, timer};
    window->eventHandlers["posted"] = {};
    window->eventHandlers["timed"] = {};
    window->executeEvent("go");
    EXPECT_EQ(window->postedEvents, std::vector<std::string>{"posted"});
    ASSERT_EQ(window->timers.size(), 1u);
    log->clear();
    // The 0.2 s timer has 0.075 s left after the first step and fires in the second, at -0.05.
    update();
    update();
    EXPECT_EQ(*log, (std::vector<std::string>{"w: update", "w: event posted", "w: update", "w: event timed"}));
}

TEST_F(WindowEventActionTest, SoundActionsPlayThroughTheSoundManager)
{
    TempDir dir;
    dir.write("data/sounds/click.wav", wav(2205));
    ArchiveManager::instance()->setDataRoot(dir.file("data"));
    SoundManager& sounds = *SoundManager::instance();
    ASSERT_TRUE(sounds.initDevice());

    auto action = std::make_shared<WindowSoundAction>();
    action->sound = "click";
    action->execute(*window);
    window->playSound("click");
    ASSERT_EQ(sounds.playing().size(), 2u);
    for (const auto& playing : sounds.playing()) {
        EXPECT_EQ(playing.record.name, "click");
        EXPECT_EQ(playing.record.category, SoundCategory::Unscaled);
        EXPECT_FLOAT_EQ(playing.record.volume, 1.0f);
        EXPECT_FALSE(playing.record.loop);
    }
    // Ids are collected first so that no sound is stopped while playing() is being walked.
    std::vector<uint32_t> ids;
    for (const auto& playing : sounds.playing())
        ids.push_back(playing.id);
    for (uint32_t id : ids)
        sounds.stopSound(id);
    // The archive manager outlives this test but dir does not, so the data root must not stay
    // pointed into it.
    ArchiveManager::instance()->setDataRoot(".");
}
