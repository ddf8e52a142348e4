/*
 * Checks what one update of a root window does to its children: the order of work within a frame,
 * the move to the front of a layer, and the dropping of removed windows. Logging windows, a
 * controller and a visual write to one shared log, so the order of its lines is the order of the
 * calls. The tests clear the log after setting up where they compare it whole. The root is a plain
 * window and adds no lines of its own.
 */
#include "UiTestTypes.h"

#include "support/PlatformGuard.h"
#include "ui/AlphaAnimator.h"
#include "ui/ScreenRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

class NotingController : public WindowController {
    VX_PERSISTABLE(NotingController)

public:
    bool update(float, const platform::Rect&, Vector2i&, Vector2i&, bool&, bool&) override
    {
        log->push_back("controller");
        return false;
    }
    Log log;
};

// The entry comes from resize, the call an update makes on a visual. render stays silent, as no
// test here draws.
class NotingVisual : public WindowVisual {
    VX_PERSISTABLE(NotingVisual)

public:
    void render(const Matrix32&, const RenderContext&, float) override {}
    void resize(const Vector2i&, const platform::Rect&) override { log->push_back("visual"); }
    Log log;
};

class WindowUpdateTest : public ::testing::Test {
protected:
    WindowUpdateTest()
    {
        root.size = {800, 600};
        ScreenRect::instance()->setRect({0, 0, 800, 600});
    }
    std::shared_ptr<LoggingWindow> make(const std::string& name, WindowLayer layer = WindowLayer::game)
    {
        auto w = std::make_shared<LoggingWindow>();
        w->name = name;
        w->layer = layer;
        w->log = log;
        return w;
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& c : root.getChildren())
            out.push_back(c->name);
        return out;
    }
    bool update(float seconds = 0.1f) { return root.update(seconds, {0, 0, 800, 600}); }

    PlatformGuard guard;
    Log log = std::make_shared<std::vector<std::string>>();
    // Held by value and declared last, so it is destroyed first and lets go of its children while
    // the log and the guard still exist.
    Window root;
};


// Each class that uses VX_PERSISTABLE needs its definition here, in the same namespace as the
// class.
VX_DEFINE_PERSISTABLE(NotingController)
VX_DEFINE_PERSISTABLE(NotingVisual)

} // namespace

TEST_F(WindowUpdateTest, OneFrameRunsTimersEventsAnimatorsControllersVisualThenChildren)
{
    auto w = make("w");
    auto child = make("child");
    root.addChild(false, w);
    w->addChild(false, child);
    auto controller = std::make_shared<NotingController>();
    controller->log = log;
    auto visual = std::make_shared<NotingVisual>();
    visual->log = log;

    for (const char* e : {"posted", "fromTimer", "animated"})
        w->eventHandlers[e] = {};
    w->postEvent("posted");
    w->addTimer(0.0f, "fromTimer"); // fires first, so its event runs in this frame, after "posted"
    auto done = std::make_shared<AlphaAnimator>();
    // The animator completes within the first frame, so its completion event belongs to that same
    // frame's log.
    done->target = 1.0f;
    done->speed = 1.0f;
    done->onComplete = "animated";
    w->playAnimator(done, false);
    w->addController(controller);
    w->setVisual(visual);
    log->clear();

    update();
    // The child comes last, after its parent's events, animator, controller and visual have been
    // dealt with, so it is updated under a parent that is already up to date.
    EXPECT_EQ(*log, (std::vector<std::string>{"w: update", "w: event posted", "w: event fromTimer", "w: event animated",
                        "controller", "visual", "child: update"}));
}

TEST_F(WindowUpdateTest, AChildMovedToTheFrontGoesToTheEndOfItsLayer)
{
    auto a = make("a");
    auto b = make("b");
    auto c = make("c");
    auto d = make("d", WindowLayer::dialog);
    // d is added second, but its dialog layer keeps it behind the three game windows.
    for (const auto& w : {a, d, b, c})
        root.addChild(false, w);
    ASSERT_EQ(names(), (std::vector<std::string>{"a", "b", "c", "d"}));

    // Both marked windows go behind c and keep their own order, a before b. The dialog layer still
    // follows, so a, b, c, d becomes c, a, b, d.
    a->moveToFront = true;
    b->moveToFront = true;
    update();
    EXPECT_EQ(names(), (std::vector<std::string>{"c", "a", "b", "d"}));
    // The update clears the mark; left set, it would move the window again in every frame.
    EXPECT_FALSE(a->moveToFront);

    // Every child was updated once, the moved ones included.
    EXPECT_EQ(std::count(log->begin(), log->end(), "a: update"), 1);
    EXPECT_EQ(std::count(log->begin(), log->end(), "c: update"), 1);
}

TEST_F(WindowUpdateTest, RemovedChildrenAreDroppedHiddenOnesToo)
{
    auto shown = make("shown");
    auto hidden = make("hidden");
    auto kept = make("kept");
    for (const auto& w : {shown, hidden, kept})
        root.addChild(false, w);
    // The flag is written directly instead of through setShown, so hiding sends no command and
    // runs no event.
    hidden->show = false;
    shown->markRemoved();
    hidden->markRemoved();
    hidden->show = false;
    log->clear();

    EXPECT_FALSE(update());
    EXPECT_EQ(names(), std::vector<std::string>{"kept"});
    const std::string traced = guard.debugOutput().text();
    EXPECT_NE(traced.find("window shown remove = true\n"), std::string::npos);
    EXPECT_NE(traced.find("window hidden remove = true\n"), std::string::npos);

    // A hidden window runs nothing of its own, and its children wait.
    auto inner = make("inner");
    kept->addChild(false, inner);
    kept->show = false;
    kept->postEvent("x");
    log->clear();
    update();
    // The call reaches kept itself, but inner has no line: a hidden window does not pass the
    // update on.
    EXPECT_EQ(*log, std::vector<std::string>{"kept: update"});
    // The posted event is neither run nor lost; it stays queued while the window is hidden.
    EXPECT_EQ(kept->postedEvents.size(), 1u);
}
