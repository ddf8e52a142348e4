/*
 * Checks what drawing a window tree hands to the visuals: where each quad lands, with which alpha
 * and time, and in which order. The fixture's windows carry visuals that record their draws, and
 * its render() draws from the root, so that the tests can read the recorded transforms as boxes.
 * The last test leaves rendering aside and compares a window's child list with a simple model
 * after each add.
 */
#include "UiTestTypes.h"

#include "support/MathNear.h"
#include "support/PlatformGuard.h"
#include "ui/ScreenRect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// Where the transform puts the unit quad's corners (-0.5, -0.5) and (0.5, 0.5).
struct Box {
    float left, top, right, bottom;
};
// Two opposite corners are enough because the expected transforms just scale and move. A 200 x 100
// window at (100, 50) has its centre at (200, 100), so (-0.5, -0.5) becomes (200 - 100, 100 - 50)
// = (100, 50).
Box boxOf(const Matrix32& m)
{
    const Vector2 a = m.transformPoint({-0.5f, -0.5f});
    const Vector2 b = m.transformPoint({0.5f, 0.5f});
    return {a.x, a.y, b.x, b.y};
}
void expectBox(const Matrix32& m, Box expected, const char* what)
{
    const Box b = boxOf(m);
    EXPECT_NEAR(b.left, expected.left, 1e-4f) << what;
    EXPECT_NEAR(b.top, expected.top, 1e-4f) << what;
    EXPECT_NEAR(b.right, expected.right, 1e-4f) << what;
    EXPECT_NEAR(b.bottom, expected.bottom, 1e-4f) << what;
}

// A 200 x 100 window at (100, 50) under the root, with a 20 x 10 child at (10, 20); both record.
class WindowRenderTest : public ::testing::Test {
protected:
    WindowRenderTest()
    {
        root.size = {800, 600};
        ScreenRect::instance()->setRect({0, 0, 800, 600});
        root.layout({800, 600}, {0, 0, 800, 600});
        window->position = {100, 50};
        window->size = {200, 100};
        window->setVisual(visual);
        child->position = {10, 20};
        child->size = {20, 10};
        child->setVisual(childVisual);
        root.addChild(false, window);
        window->addChild(false, child);
    }
    void render(float alpha = 1.0f)
    {
        // Rendering starts from one identity matrix and must leave one behind, so a push without
        // its pop fails here in whichever test calls this.
        std::vector<Matrix32> stack{Matrix32::identity()};
        RenderContext context;
        context.time = 2.5f;
        root.render(stack, context, alpha);
        EXPECT_EQ(stack.size(), 1u);
    }

    PlatformGuard guard;
    Window root;
    std::shared_ptr<Window> window = std::make_shared<Window>();
    std::shared_ptr<Window> child = std::make_shared<Window>();
    std::shared_ptr<RecordingVisual> visual = std::make_shared<RecordingVisual>();
    std::shared_ptr<RecordingVisual> childVisual = std::make_shared<RecordingVisual>();
};

} // namespace

TEST_F(WindowRenderTest, TheQuadLandsOnTheWindowAndItsChildrenInsideIt)
{
    render();
    ASSERT_EQ(visual->draws.size(), 1u);
    expectBox(visual->draws[0].transform, {100, 50, 300, 150}, "window");
    EXPECT_FLOAT_EQ(visual->draws[0].time, 2.5f);
    ASSERT_EQ(childVisual->draws.size(), 1u);
    // Child positions count from the parent's corner: 100 + 10 = 110 and 50 + 20 = 70, then 20 and
    // 10 more for the far corner.
    expectBox(childVisual->draws[0].transform, {110, 70, 130, 80}, "child");
    EXPECT_TRUE(window->drawnSinceOpen);
    EXPECT_EQ(window->drawTransform, visual->draws[0].transform);
}

TEST_F(WindowRenderTest, ScaleOffsetAndAlphaReachTheVisualAndTheChildren)
{
    struct Case {
        const char* what;
        float scale;
        Vector2 offset;
        Box window;
        Box child;
    };
    // In "both" the doubled window spans (0, 0) to (400, 200) about its centre and then moves by
    // (1, 1), so the offset is not scaled. The child starts at 1 + 2 * 10 = 21 and 1 + 2 * 20 = 41
    // and measures 40 x 20.
    const Case cases[] = {
        // Half size about the window's centre (200, 100); the child shrinks toward the new corner.
        {"scale 0.5", 0.5f, {0, 0}, {150, 75, 250, 125}, {155, 85, 165, 90}},
        {"offset", 1.0f, {5, -10}, {105, 40, 305, 140}, {115, 60, 135, 70}},
        {"both", 2.0f, {1, 1}, {1, 1, 401, 201}, {21, 41, 61, 61}},
    };
    for (const Case& c : cases) {
        window->scale = c.scale;
        window->offset = c.offset;
        // The visuals keep adding to `draws`, so without clearing, index 0 would still be the
        // first case's draw.
        visual->draws.clear();
        childVisual->draws.clear();
        render();
        ASSERT_EQ(visual->draws.size(), 1u);
        ASSERT_EQ(childVisual->draws.size(), 1u);
        expectBox(visual->draws[0].transform, c.window, c.what);
        expectBox(childVisual->draws[0].transform, c.child, c.what);
    }

    window->scale = 1.0f;
    window->offset = {0, 0};
    window->alpha = 0.5f;
    child->alpha = 0.5f;
    visual->draws.clear();
    childVisual->draws.clear();
    render(0.8f);
    // Alpha multiplies down the tree: 0.8 * 0.5 = 0.4 for the window, then 0.4 * 0.5 = 0.2 for its
    // child.
    EXPECT_FLOAT_EQ(visual->draws[0].alpha, 0.4f);
    EXPECT_FLOAT_EQ(childVisual->draws[0].alpha, 0.2f);
    EXPECT_FLOAT_EQ(child->drawAlpha, 0.2f);
}

TEST_F(WindowRenderTest, HiddenWindowsDrawNothingAndLayersDrawInOrder)
{
    window->show = false;
    render();
    EXPECT_TRUE(visual->draws.empty());
    // The child's own `show` is untouched; its hidden parent is what keeps it from drawing.
    EXPECT_TRUE(childVisual->draws.empty());
    EXPECT_FALSE(window->drawnSinceOpen);

    // A dialog-layer sibling is drawn after a game-layer one whatever order they were added in.
    window->show = true;
    auto order = std::make_shared<std::vector<std::string>>();
    // Each RecordingVisual has a list of its own, which cannot tell which of two visuals drew
    // first, so these write their tags into one shared list.
    struct Tagged : RecordingVisual {
        std::shared_ptr<std::vector<std::string>> order;
        void render(const Matrix32&, const RenderContext&, float) override { order->push_back(tag); }
    };
    auto dialog = std::make_shared<Window>();
    dialog->layer = WindowLayer::dialog;
    auto game = std::make_shared<Window>();
    for (const auto& [w, tag] : {std::pair{dialog, "dialog"}, std::pair{game, "game"}}) {
        auto v = std::make_shared<Tagged>();
        v->tag = tag;
        v->order = order;
        w->setVisual(v);
    }
    Window top;
    top.resetTransform();
    top.addChild(false, dialog);
    top.addChild(false, game);
    std::vector<Matrix32> stack;
    top.render(stack, RenderContext{}, 1.0f);
    EXPECT_EQ(*order, (std::vector<std::string>{"game", "dialog"}));
}

// Children keep the order of adding each at the front or back and sorting by layer (stable), also
// when one is added again or a layer changed since: the order windows are drawn and hit in.
TEST(WindowChildren, KeepTheOrderOfAStableSortByLayerAfterEachAdd)
{
    PlatformGuard guard;
    Window top;
    std::vector<std::shared_ptr<Window>> expected;
    // The model inserts a window the first time it sees it, then sorts the whole list by the
    // layers as they are now. The sort must be stable, since windows of equal layer keep their
    // relative order.
    const auto add = [&](bool atFront, const std::shared_ptr<Window>& w) {
        if (std::find(expected.begin(), expected.end(), w) == expected.end())
            expected.insert(atFront ? expected.begin() : expected.end(), w);
        std::stable_sort(expected.begin(), expected.end(),
            [](const auto& a, const auto& b) { return a->layer < b->layer; });
        top.addChild(atFront, w);
        const std::vector<std::shared_ptr<Window>> actual(top.getChildren().begin(), top.getChildren().end());
        EXPECT_EQ(actual, expected);
    };
    const WindowLayer layers[] = {WindowLayer::game, WindowLayer::dialog, WindowLayer::game,
        WindowLayer::background, WindowLayer::system, WindowLayer::dialog, WindowLayer::game};
    std::vector<std::shared_ptr<Window>> windows;
    for (size_t i = 0; i < std::size(layers); ++i) {
        windows.push_back(std::make_shared<Window>());
        windows.back()->layer = layers[i];
        // Indexes 1 and 4 go in at the front, the others at the back. The game windows 0, 2 and 6
        // therefore stay in that order, and dialog window 1 stays ahead of 5.
        add(i % 3 == 1, windows.back());
    }
    // Asking for the front would put window 2 ahead of window 0 if adding again moved it.
    add(true, windows[2]); // already there: stays where it is
    windows[0]->layer = WindowLayer::system; // changed since the last sort
    // Adding this unrelated window is what must bring window 0 to the place its new layer calls
    // for.
    add(false, std::make_shared<Window>());
    windows[3]->layer = WindowLayer::system;
    // Here the window whose layer changed is itself added again: it must not appear twice, but the
    // sort still has to move it.
    add(true, windows[3]);
}
