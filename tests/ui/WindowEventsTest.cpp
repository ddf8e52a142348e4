/*
 * Checks how a window runs events by name, queues them and times them. Events run directly through
 * executeEvent, or wait in postedEvents and timers until an update of the root, or a call to
 * executePostedEvents for the posted ones, works them off. The logging window writes down its
 * events and hooks, and take() empties that log, so an expectation covers only what happened since
 * the last take. The debug trace is not emptied, which is why it is searched for a line and not
 * compared whole.
 */
#include "UiTestTypes.h"

#include "support/PlatformGuard.h"
#include "ui/WindowPostEventAction.h"
#include "ui/WindowTimerAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// The handler queues its event and does not run it, so a chain of such handlers lengthens the
// queue, not the call stack.
std::shared_ptr<WindowEventAction> posting(const std::string& event)
{
    auto action = std::make_shared<WindowPostEventAction>();
    action->event = event;
    return action;
}

// One logging window under a root, updated as the window manager would.
class WindowEventsTest : public ::testing::Test {
protected:
    WindowEventsTest()
    {
        window->name = "w";
        window->log = log;
        root.addChild(false, window);
    }

    void update(float seconds = 0.1f) { root.update(seconds, {0, 0, 800, 600}); }
    std::vector<std::string> take()
    {
        // Update lines are left out so that the expectations name only events and hooks.
        std::vector<std::string> lines;
        for (const auto& l : *log)
            if (l != "w: update")
                lines.push_back(l);
        log->clear();
        return lines;
    }
    std::string traced() { return guard.debugOutput().text(); }

    PlatformGuard guard;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    Window root;
    std::shared_ptr<LoggingWindow> window = std::make_shared<LoggingWindow>();
};

} // namespace

TEST_F(WindowEventsTest, LifecycleEventsRunTheirHooksAndPostTheirEndOnlyWithoutHandlers)
{
    struct Case {
        const char* event;
        const char* start;
        const char* end; // hook of the End event, run at the next update when nothing handles it
    };
    const Case cases[] = {
        {"mouseOver", "mouseOverStart", "mouseOverEnd"},
        {"mouseOff", "mouseOffStart", "mouseOffEnd"},
        {"open", "openStart", "openEnd"},
        {"close", "closeStart", "closeEnd"},
    };
    for (const Case& c : cases) {
        window->eventHandlers.clear();
        window->show = true;
        // With no handler the call returns false, yet the start hook has run and the End event is
        // queued: for open, openStart is logged at once and openEnd only after the update.
        EXPECT_FALSE(window->executeEvent(c.event)) << c.event;
        EXPECT_EQ(take(), (std::vector<std::string>{std::string("w: event ") + c.event, std::string("w: ") + c.start}));
        EXPECT_EQ(window->postedEvents, std::vector<std::string>{c.end});
        update();
        EXPECT_EQ(take(), (std::vector<std::string>{std::string("w: event ") + c.end, std::string("w: ") + c.end}))
            << c.event;

        // An empty list counts as a handler: the window must raise the End event itself.
        window->eventHandlers[c.event] = {};
        // In the last case the first half ends with closeEnd, which hides the window, so it is
        // shown again before the second half.
        window->show = true;
        EXPECT_TRUE(window->executeEvent(c.event));
        EXPECT_TRUE(window->postedEvents.empty()) << c.event;
        take();
    }
    EXPECT_NE(traced().find("executing event open on window w\n"), std::string::npos);
    EXPECT_NE(traced().find("auto posting closeEnd\n"), std::string::npos);
    EXPECT_NE(traced().find("closeStart\n"), std::string::npos);

    // Other names post nothing; the End events themselves post nothing either.
    EXPECT_FALSE(window->executeEvent("activate"));
    EXPECT_FALSE(window->executeEvent("openEnd"));
    EXPECT_TRUE(window->postedEvents.empty());
}

TEST_F(WindowEventsTest, TimersFireWhenTheirTimeRunsOutAndPostTheirEvents)
{
    window->eventHandlers["blink"] = {};
    window->addTimer(0.5f, "blink");
    window->addTimer(0.5f, "blink");
    window->addTimer(0.0f, "now");
    EXPECT_NE(traced().find("add window timer 0.50 blink\n"), std::string::npos);

    update(0.2f); // the 0 s timer runs at the next update
    EXPECT_EQ(take(), std::vector<std::string>{"w: event now"});
    update(0.2f);
    EXPECT_EQ(take(), std::vector<std::string>{});
    update(0.2f); // 0.5 - 0.6 <= 0: both timers of the same name fire in the third update
    EXPECT_EQ(take(), (std::vector<std::string>{"w: event blink", "w: event blink"}));
    EXPECT_TRUE(window->timers.empty());
    EXPECT_NE(traced().find("fire window timer event blink\n"), std::string::npos);

    // A hidden window's timers wait.
    window->addTimer(0.1f, "late");
    window->show = false;
    // One second is ten times what the timer needs, yet the time left must stay at 0.1.
    update(1.0f);
    ASSERT_EQ(window->timers.size(), 1u);
    EXPECT_FLOAT_EQ(window->timers.front().first, 0.1f);
}

TEST_F(WindowEventsTest, EventsPostedWhilePostedEventsRunRunInTheSameCall)
{
    window->eventHandlers["a"] = {posting("c")};
    window->eventHandlers["b"] = {};
    window->eventHandlers["c"] = {posting("d")};
    // a queues c behind b, and c then queues d, so the queue is worked off as a, b, c, d and ends
    // empty.
    window->postEvent("a");
    window->postEvent("b");
    window->executePostedEvents();
    EXPECT_EQ(take(), (std::vector<std::string>{"w: event a", "w: event b", "w: event c", "w: event d"}));
    EXPECT_TRUE(window->postedEvents.empty());
    EXPECT_NE(traced().find("posting event c to window\n"), std::string::npos);
    EXPECT_NE(traced().find("executing posted event d\n"), std::string::npos);
}

TEST_F(WindowEventsTest, AnEventThatPostsItselfIsCutAndGoesOnAtTheNextUpdate)
{
    window->eventHandlers["again"] = {posting("again")};
    window->postEvent("again");
    // Each run queues the next, so the queue would never run dry. The call stops after its limit,
    // 256 runs, and the event queued by the last run is what stays for the next update.
    window->executePostedEvents();
    EXPECT_EQ(take().size(), static_cast<size_t>(EventWindow::maxPostedEventsPerCall));
    EXPECT_EQ(window->postedEvents, std::vector<std::string>{"again"});
    EXPECT_NE(traced().find("posted events cut after 256 in one update; 1 left for the next\n"), std::string::npos);

    update(); // the frame ends, and the loop carries on at the next one
    EXPECT_EQ(take().size(), static_cast<size_t>(EventWindow::maxPostedEventsPerCall));
    window->clearPendingEvents();
    update();
    EXPECT_TRUE(take().empty());
}

TEST_F(WindowEventsTest, EventNamesComeInByteOrderAndClearingDropsTimersAndPostedEvents)
{
    window->eventHandlers["open"] = {};
    window->eventHandlers["close"] = {};
    window->eventHandlers["activate"] = {posting("x")};
    window->eventHandlers["Zoom"] = {};
    // Uppercase Z is 0x5A and lowercase a is 0x61, so Zoom leads, although it was put in last.
    EXPECT_EQ(window->getEventNames(), (std::vector<std::string>{"Zoom", "activate", "close", "open"}));

    window->addTimer(0.0f, "x");
    window->postEvent("y");
    window->clearPendingEvents();
    // Without the clearing, this update would run both y and the 0 s timer's x.
    update();
    EXPECT_TRUE(take().empty());
}

TEST_F(WindowEventsTest, TimerActionsOfZeroSecondsRunInTheNextUpdate)
{
    auto timer = std::make_shared<WindowTimerAction>();
    timer->event = "tick";
    window->eventHandlers["start"] = {timer};
    window->eventHandlers["tick"] = {};
    window->executeEvent("start");
    // Drops the line for start itself, so that only what the update adds is compared.
    take();
    update();
    EXPECT_EQ(take(), std::vector<std::string>{"w: event tick"});
}
