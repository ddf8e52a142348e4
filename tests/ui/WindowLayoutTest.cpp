/*
 * Checks where layout puts a window inside its parent, and what it passes on to controllers,
 * visuals and children. placed() sets a window up and then adds it to a fixed parent; adding lays
 * it out at once, so position, size and absoluteRect can be read straight away. Later layout and
 * update calls step the controllers again, and their finishing brings back the anchors or closes
 * the window.
 */
#include "UiTestTypes.h"

#include "support/PlatformGuard.h"
#include "ui/ScreenRect.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vx;
using namespace vx::test;

namespace {

class WindowLayoutTest : public ::testing::Test {
protected:
    WindowLayoutTest()
    {
        parent.size = {800, 600};
        // The parent is never laid out itself, so the rectangle its children are placed in is
        // given by hand.
        parent.absoluteRect = {0, 0, 800, 600};
        // The screen is larger than the parent, so a result shows which one was used: anchors go
        // by 800 x 600, while the visual is told 1024 x 768.
        ScreenRect::instance()->setRect({0, 0, 1024, 768});
    }
    // A 100 x 100 window at (7, 9), placed by f, added to the parent.
    template <class F>
    std::shared_ptr<Window> placed(F f)
    {
        auto w = std::make_shared<Window>();
        w->position = {7, 9};
        w->size = {100, 100};
        // The setup has to come before addChild, whose layout reads it.
        f(*w);
        parent.addChild(false, w);
        return w;
    }

    PlatformGuard guard;
    Window parent;
};

} // namespace

TEST_F(WindowLayoutTest, AnchorsAndJustificationPlaceTheWindowInItsParent)
{
    struct Case {
        const char* what;
        void (*setup)(Window&);
        Vector2i position;
        Vector2i size;
    };
    // An axis that no rule moves keeps its 7 or 9. Two opposite anchors change the size: 800 - 10
    // - 20 = 770. A single one only moves the window: 600 - 10 - 100 = 490. Centring with an
    // offset gives (800 - 100) / 2 + 3 = 353.
    const Case cases[] = {
        {"left and right stretch", [](Window& w) { w.left = 10; w.right = 20; }, {10, 9}, {770, 100}},
        {"right 0 alone is flush right", [](Window& w) { w.right = 0; }, {700, 9}, {100, 100}},
        {"left alone", [](Window& w) { w.left = 0; }, {0, 9}, {100, 100}},
        {"top and bottom stretch", [](Window& w) { w.top = 5; w.bottom = 15; }, {7, 5}, {100, 580}},
        {"bottom alone", [](Window& w) { w.bottom = 10; }, {7, 490}, {100, 100}},
        {"center", [](Window& w) { w.justification = Justification::center; w.justificationOffset = 3; },
            {353, 9}, {100, 100}},
        {"left justification leaves x", [](Window& w) { w.justification = Justification::left; }, {7, 9}, {100, 100}},
        {"right justification leaves x", [](Window& w) { w.justification = Justification::right; }, {7, 9},
            {100, 100}},
        {"vertical center", [](Window& w) { w.vjustification = VJustification::center; }, {7, 250}, {100, 100}},
        {"visual center", [](Window& w) { w.vjustification = VJustification::visualCenter; }, {7, 175}, {100, 100}},
        {"visual center with offset",
            [](Window& w) {
                w.vjustification = VJustification::visualCenter;
                // The offset is added to y, so -5 lifts the window from 175 to 170.
                w.vjustificationOffset = -5;
            },
            {7, 170}, {100, 100}},
        {"top and bottom justification leave y",
            [](Window& w) { w.vjustification = VJustification::bottom; }, {7, 9}, {100, 100}},
        {"anchors win over justification",
            [](Window& w) {
                w.left = 1;
                w.justification = Justification::center;
            },
            {1, 9}, {100, 100}},
    };
    for (const Case& c : cases) {
        auto w = placed(c.setup);
        EXPECT_EQ(w->position, c.position) << c.what;
        EXPECT_EQ(w->size, c.size) << c.what;
        EXPECT_EQ(w->absoluteRect,
            (platform::Rect{c.position.x, c.position.y, c.position.x + c.size.x, c.position.y + c.size.y}))
            << c.what;
    }
}

TEST_F(WindowLayoutTest, WindowsWithControllersIgnoreTheirAnchors)
{
    auto controller = std::make_shared<TestController>();
    controller->place = {30, 40};
    auto w = placed([&](Window& w) {
        w.left = 10;
        w.right = 20;
        w.vjustification = VJustification::center;
        w.addController(controller);
    });
    EXPECT_EQ(w->position, (Vector2i{30, 40}));
    EXPECT_EQ(w->size, (Vector2i{100, 100}));
    EXPECT_EQ(controller->updates, 1);

    // Once the controller has finished, the anchors apply again at the next layout.
    controller->finishAfter = 2;
    // This layout gives the controller its second step, which ends it, and the same call already
    // goes by the anchors: x is 10 and y is (600 - 100) / 2 = 250.
    w->layout({1024, 768}, parent.absoluteRect);
    EXPECT_TRUE(w->getControllers().empty());
    EXPECT_EQ(w->position, (Vector2i{10, 250}));
}

TEST_F(WindowLayoutTest, LayoutReachesTheVisualAndTheWholeSubtree)
{
    auto visual = std::make_shared<RecordingVisual>();
    auto w = placed([&](Window& w) {
        w.position = {100, 50};
        w.setVisual(visual);
    });
    auto child = std::make_shared<Window>();
    child->position = {5, 6};
    child->size = {10, 10};
    // Flush right in a window 100 wide at x 100, the child starts at 100 + 100 - 10 = 190.
    child->right = 0;
    w->addChild(false, child);
    EXPECT_EQ(child->absoluteRect, (platform::Rect{190, 56, 200, 66}));
    EXPECT_EQ(visual->lastScreen, (Vector2i{1024, 768}));
    EXPECT_EQ(visual->lastRect, (platform::Rect{100, 50, 200, 150}));

    w->layout({640, 480}, {10, 10, 650, 490});
    EXPECT_EQ(w->absoluteRect, (platform::Rect{110, 60, 210, 160}));
    EXPECT_EQ(child->absoluteRect, (platform::Rect{200, 66, 210, 76}));
    // The centre is relative to the parent, position (100, 50) plus half the size, and not the
    // absolute (160, 110).
    EXPECT_EQ(w->centerTransform, (Matrix32{1, 0, 0, 1, 150, 100}));
    EXPECT_EQ(w->sizeTransform, (Matrix32{100, 0, 0, 100, 0, 0}));
}

TEST_F(WindowLayoutTest, AControllerThatClosesItsWindowRemovesItUnlessToldToKeepIt)
{
    for (bool keep : {false, true}) {
        auto controller = std::make_shared<TestController>();
        controller->finishAfter = 2; // the layout's step is the first
        controller->closeOnFinish = true;
        controller->keepWindow = keep;
        auto w = placed([&](Window& w) { w.addController(controller); });
        EXPECT_FALSE(w->update(0.1f, parent.absoluteRect)); // closes; "closeEnd" is posted
        EXPECT_TRUE(w->getControllers().empty());
        EXPECT_EQ(w->removeOnClose, !keep);
        // The second update runs the posted closeEnd, which hides the window either way; it
        // returns true only if the window is to be removed as well.
        EXPECT_EQ(w->update(0.1f, parent.absoluteRect), !keep) << keep;
        EXPECT_FALSE(w->show);
    }
}
