/*
 * Checks the window tree: how children are added, ordered, scaled, hit, searched, shown, closed,
 * removed and copied. The windows made by the fixture and its root share one log, so a test acts
 * on the tree, may run a frame with update(), and compares the logged lines or the state left
 * behind. Closing and removing mark windows first, and a later update of the root completes the
 * work, so tests that expect a window to be gone must run that update. The screen rectangle is a
 * shared instance and is set again for each test.
 */
#include "UiTestTypes.h"

#include "support/PlatformGuard.h"
#include "ui/ScreenRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// A logging root at the screen's size and a way to make logging windows.
class WindowTreeTest : public ::testing::Test {
protected:
    // The root's rectangle is set by hand because the root has no parent to lay it out. Children
    // are placed from it, so with its corner at 0, 0 a direct child's position is also its place
    // on the screen.
    WindowTreeTest()
    {
        root->name = "root";
        root->log = log;
        root->size = {800, 600};
        root->absoluteRect = {0, 0, 800, 600};
        ScreenRect::instance()->setRect({0, 0, 800, 600});
    }

    // The window is not in the tree yet. The caller adds it and may keep its own reference, which
    // also keeps the window alive after its parent has dropped it.
    std::shared_ptr<LoggingWindow> make(const std::string& name, Vector2i position, Vector2i size,
        WindowLayer layer = WindowLayer::game)
    {
        auto w = std::make_shared<LoggingWindow>();
        w->name = name;
        w->position = position;
        w->size = size;
        w->layer = layer;
        w->log = log;
        return w;
    }
    std::vector<std::string> names(const Window& w) const
    {
        std::vector<std::string> out;
        for (const auto& c : w.getChildren())
            out.push_back(c->name);
        return out;
    }
    // The windows write to one log, so a prefix such as "root: command" picks out one window's
    // entries of one kind, in the order they happened.
    std::vector<std::string> lines(const std::string& prefix)
    {
        std::vector<std::string> out;
        for (const auto& l : *log)
            if (l.starts_with(prefix))
                out.push_back(l);
        return out;
    }
    void update(float seconds = 0.1f) { root->update(seconds, {0, 0, 800, 600}); }
    // A miss gives an empty string, so the windows looked for here need names that are not empty.
    std::string hit(int x, int y)
    {
        std::shared_ptr<Window> found;
        return root->hitTest({x, y}, found) ? found->name : "";
    }

    // Members are destroyed in reverse order, so the guard outlives the windows and the log below
    // it.
    PlatformGuard guard;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<LoggingWindow> root = std::make_shared<LoggingWindow>();
};

} // namespace

TEST_F(WindowTreeTest, AddingAChildScalesItOnceOrdersItByLayerAndLaysItOut)
{
    // The size is scaled and the position is not: 200 x 100 becomes 100 x 50, still at 10, 20, so
    // the absolute rectangle ends at 110, 70.
    root->scaleChildren = 0.5f;
    auto a = make("a", {10, 20}, {200, 100});
    root->addChild(false, a);
    EXPECT_EQ(a->size, (Vector2i{100, 50}));
    EXPECT_EQ(a->getParent(), root.get());
    EXPECT_EQ(a->absoluteRect, (platform::Rect{10, 20, 110, 70}));
    root->addChild(false, a); // already there: laid out again, not scaled again
    EXPECT_EQ(a->size, (Vector2i{100, 50}));
    EXPECT_EQ(root->getChildren().size(), 1u);
    root->scaleChildren = 1.0f;

    auto dialog = make("dialog", {}, {10, 10}, WindowLayer::dialog);
    auto back = make("back", {}, {10, 10});
    auto front = make("front", {}, {10, 10});
    // Layers come before the order of adding: dialog is added first and still ends up last. Within
    // the game layer, true puts back ahead of a, and false puts front behind it.
    root->addChild(false, dialog);
    root->addChild(true, back);
    root->addChild(false, front);
    EXPECT_EQ(names(*root), (std::vector<std::string>{"back", "a", "front", "dialog"}));

    // The parent reaches the whole subtree of a restored or moved window.
    auto inner = make("inner", {}, {1, 1});
    front->addChild(false, inner);
    auto other = make("other", {}, {1, 1});
    other->setParent(nullptr);
    front->setParent(other.get());
    // Moving front changes front's own parent alone; inner still hangs under front and travels
    // with it.
    EXPECT_EQ(inner->getParent(), front.get());
    EXPECT_EQ(front->getParent(), other.get());
}

TEST_F(WindowTreeTest, AnEmptyChildIsReportedAndNothingIsAdded)
{
    guard.messageBox(); // message boxes are recorded, not shown
    root->addChild(false, nullptr);
    EXPECT_TRUE(root->getChildren().empty());
    EXPECT_NE(guard.debugOutput().text().find("attempt to add null child to window"), std::string::npos);
}

TEST_F(WindowTreeTest, HitTestsFindTheDeepestFrontMostShownWindow)
{
    // On the screen the panel covers 100 to 300 both ways, the button 110 to 160 across and 110 to
    // 130 down, and under 150 to 250 both ways.
    auto panel = make("panel", {100, 100}, {200, 200});
    auto button = make("button", {10, 10}, {50, 20});
    auto under = make("under", {150, 150}, {100, 100});
    // Click-through lets the panel itself be passed over, while its children can still be hit.
    panel->clickThrough = true;
    root->addChild(false, under);
    root->addChild(false, panel);
    panel->addChild(false, button);

    EXPECT_EQ(hit(115, 115), "button");
    EXPECT_EQ(hit(160, 130), "button"); // right and bottom edges count
    EXPECT_EQ(hit(161, 131), "");        // inside the click-through panel, over nothing
    EXPECT_EQ(hit(200, 200), "under");   // behind the panel
    // The point lies inside the root, yet the answer is empty: the root does not report itself
    // here.
    EXPECT_EQ(hit(99, 99), "");

    panel->show = false; // a hidden window's children are never hit
    EXPECT_EQ(hit(115, 115), "");
    panel->show = true;
    root->show = false;
    // under is still marked shown, but a hidden root ends the search before its children are
    // asked.
    EXPECT_EQ(hit(200, 200), "");
}

TEST_F(WindowTreeTest, SearchesWalkTheTreeInPreOrder)
{
    auto a = make("a", {}, {1, 1});
    auto b = make("twin", {}, {1, 1});
    auto c = make("twin", {}, {1, 1});
    auto d = make("d", {}, {1, 1});
    // The tree is root with a, c and d, and b below a. Pre-order visits a, b, c, d, so of the two
    // twins the deeper b is found before c.
    root->addChild(false, a);
    a->addChild(false, b);
    root->addChild(false, c);
    root->addChild(false, d);
    d->wantsFocus = true;
    d->show = false;

    std::shared_ptr<Window> found;
    ASSERT_TRUE(root->findDescendant("twin", found));
    EXPECT_EQ(found, b);
    EXPECT_EQ(root->findAllByName("twin"), (std::vector<std::shared_ptr<Window>>{b, c}));
    // Filled beforehand to show that a failed search leaves the caller's pointer as it was.
    std::shared_ptr<Window> untouched = a;
    EXPECT_FALSE(root->findDescendant("none", untouched));
    EXPECT_EQ(untouched, a);
    ASSERT_TRUE(root->findFocusCandidate(found)); // shown or not
    EXPECT_EQ(found, d);

    std::shared_ptr<LoggingWindow> logging;
    // The search goes below the direct children, since b is a child of a, and hands the window
    // over as the type of the pointer passed in.
    EXPECT_TRUE(root->findChild("twin", logging));
    EXPECT_EQ(logging, b);
    struct Other : Window {};
    std::shared_ptr<Other> other = std::make_shared<Other>();
    // The result tells that the name was found, not that the type fits. d is no Other, so the
    // answer is true while the pointer is emptied; a caller has to test the pointer too.
    EXPECT_TRUE(root->findChild("d", other));
    EXPECT_FALSE(other);

    // b's own flag stays true throughout; hiding its parent a is enough to change the answer.
    EXPECT_TRUE(b->isShownInTree());
    a->show = false;
    EXPECT_FALSE(b->isShownInTree());
}

TEST_F(WindowTreeTest, CloseWithoutHandlersHidesRemovesAndDropsAtTheNextUpdate)
{
    auto w = make("w", {}, {10, 10});
    root->addChild(false, w);
    std::weak_ptr<Window> watch = w;
    w->close();
    // close() only marks the window. It stays shown and in the tree until the root is updated.
    EXPECT_TRUE(w->show);
    EXPECT_TRUE(w->removeOnClose);
    // The test's own reference has to go first, or the weak pointer could not expire when the tree
    // drops the window.
    w.reset();
    log->clear();
    update();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(root->getChildren().empty());
    // Hiding comes before removal: 13 is the command also sent by setShown, and 4 the one sent by
    // markRemoved.
    EXPECT_EQ(lines("root: command"), (std::vector<std::string>{"root: command 13 w", "root: command 4 w"}));
    const std::string traced = guard.debugOutput().text();
    EXPECT_NE(traced.find("RemoveOnClose = true - marking window w for remove\n"), std::string::npos);
}

TEST_F(WindowTreeTest, ShowingAndHidingTellTheParentAndRunTheirEvents)
{
    auto w = make("w", {}, {10, 10});
    root->addChild(false, w);
    w->addTimer(1.0f, "t");
    w->alpha = 0.2f;
    // With true as the second argument the window hides at once and logs no event. Its timers are
    // dropped with it.
    w->setShown(false, true);
    EXPECT_FALSE(w->show);
    EXPECT_TRUE(w->timers.empty());
    w->setShown(true, false);
    EXPECT_TRUE(w->show);
    // Opening puts alpha back from 0.2 to full.
    EXPECT_FLOAT_EQ(w->alpha, 1.0f);
    EXPECT_EQ(lines("w: event"), std::vector<std::string>{"w: event open"});
    // The parent hears of both changes, including the hiding that ran no event.
    EXPECT_EQ(lines("root: command"), (std::vector<std::string>{"root: command 13 w", "root: command 13 w"}));

    // Hiding with the events runs "close"; the window stays shown until "closeEnd".
    w->eventHandlers["close"] = {};
    w->setShown(false, false);
    EXPECT_TRUE(w->show);
    w->executeEvent("closeEnd");
    EXPECT_FALSE(w->show);
    EXPECT_FALSE(w->removed); // closed, not for good
    EXPECT_FALSE(w->drawnSinceOpen);
}

TEST_F(WindowTreeTest, RemovalMarksTheSubtreeAndAddingAgainClearsIt)
{
    auto w = make("w", {}, {10, 10});
    auto inner = make("inner", {}, {5, 5});
    root->addChild(false, w);
    w->addChild(false, inner);
    // The mark goes to the children before the window reports itself, so the root hears of inner
    // ahead of w.
    w->markRemoved();
    EXPECT_TRUE(w->removed);
    EXPECT_TRUE(inner->removed);
    // Each marked window tells its parent, and commands travel on up.
    EXPECT_EQ(lines("root: command"), (std::vector<std::string>{"root: command 4 inner", "root: command 4 w"}));

    root->addChild(false, w);
    EXPECT_FALSE(w->removed);
    EXPECT_FALSE(inner->removed);

    // A window closed for good and added again before the next update is kept.
    w->close();
    // Adding withdraws the removal but not the close in progress. The first update finishes that
    // close by hiding w, and the second shows that no later frame drops it.
    root->addChild(false, w);
    update();
    update();
    EXPECT_EQ(root->getChildren().size(), 1u);
    EXPECT_FALSE(w->show); // its close completed; it is hidden, not removed

    // A hidden window marked removed is still dropped.
    w->markRemoved();
    update();
    EXPECT_TRUE(root->getChildren().empty());

    Window orphan;
    orphan.onCommand(0, "ignored"); // no parent: nothing happens
}

TEST_F(WindowTreeTest, AWindowLetGoOfOrFreedLeavesNoParentPointerToItselfBehind)
{
    // Children held elsewhere outlive their parent: the manager's focus or capture, a member.
    auto dialog = make("dialog", {}, {100, 100});
    auto field = make("field", {}, {10, 10});
    dialog->addChild(false, field);
    root->addChild(false, dialog);

    // A copy shares the children without being their parent: its end leaves them alone.
    std::static_pointer_cast<Window>(std::shared_ptr<Persistable>(dialog->clone())).reset();
    // The cloned window is gone by the end of the statement above, and field must still point to
    // the dialog rather than be left without a parent.
    EXPECT_EQ(field->getParent(), dialog.get());

    // The parent that drops a removed child is no longer its parent.
    dialog->markRemoved();
    update();
    EXPECT_TRUE(root->getChildren().empty());
    // The test still holds the dialog, so it outlives the drop and its parent pointer can be
    // checked. Left in place, that pointer would dangle once the root was gone.
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(field->getParent(), dialog.get()) << "the subtree stays together";

    // A parent that dies leaves its children without one.
    dialog.reset();
    EXPECT_EQ(field->getParent(), nullptr);
    log->clear();
    field->onCommand(0, "ok"); // heard by the field alone: there is nowhere further to go
    EXPECT_EQ(*log, std::vector<std::string>{"field: command 0 ok"});
    EXPECT_TRUE(field->isRemovedInTree());
}

TEST_F(WindowTreeTest, DefaultInputHooks)
{
    auto w = make("w", {}, {10, 10});
    // Both start as true to show that the call writes false to them: the press is taken, but
    // neither capture nor focus is asked for.
    bool capture = true;
    bool focus = true;
    EXPECT_TRUE(w->onMouseDown(capture, focus));
    EXPECT_FALSE(capture);
    EXPECT_FALSE(focus);
    w->clickThrough = true;
    EXPECT_FALSE(w->onMouseDown(capture, focus));
    w->clickThrough = false;
    w->show = false;
    EXPECT_FALSE(w->onMouseDown(capture, focus));
    EXPECT_FALSE(w->onMouseUp());
    EXPECT_FALSE(w->onMouseMove(1, 1));
    EXPECT_FALSE(w->onKeyDown({}));
    EXPECT_FALSE(w->onKeyUp({}));
    w->onFocusGained();
    EXPECT_TRUE(w->hasFocus());
    w->onFocusLost();
    EXPECT_FALSE(w->hasFocus());
    w->setWantsFocus(true);
    EXPECT_TRUE(w->wantsFocus);
}

TEST_F(WindowTreeTest, CopiesShareChildrenVisualsAndActionsWhileTheAssignmentTakesOnlyThePlace)
{
    auto source = make("source", {5, 6}, {70, 80});
    auto child = make("child", {}, {1, 1});
    source->addChild(false, child);
    source->setVisual(std::make_shared<RecordingVisual>());
    source->eventHandlers["open"] = {};
    source->addTimer(1.0f, "t");
    source->absoluteRect = {1, 2, 3, 4};
    source->left = 9;
    source->show = false;

    // The clone is a new window that holds the same child and visual objects, while plain values
    // such as the name and the anchor are copied.
    auto copy = std::static_pointer_cast<Window>(std::shared_ptr<Persistable>(source->clone()));
    EXPECT_EQ(copy->name, "source");
    EXPECT_EQ(copy->getChildren().front(), child);
    EXPECT_EQ(copy->visual, source->visual);
    EXPECT_EQ(copy->getEventNames(), std::vector<std::string>{"open"});
    EXPECT_EQ(copy->timers.size(), 1u);
    EXPECT_EQ(copy->left, 9);

    Window assigned;
    // Name and layer get values of their own first, to tell what copyFrom takes: the layer is
    // overwritten with the source's, the name stays.
    assigned.name = "mine";
    assigned.layer = WindowLayer::dialog;
    assigned.copyFrom(*source);
    EXPECT_EQ(assigned.name, "mine");
    EXPECT_FALSE(assigned.show);
    EXPECT_EQ(assigned.position, (Vector2i{5, 6}));
    EXPECT_EQ(assigned.size, (Vector2i{70, 80}));
    EXPECT_EQ(assigned.absoluteRect, (platform::Rect{1, 2, 3, 4}));
    // The source's anchor of 9 is not taken over, unlike in the clone above.
    EXPECT_EQ(assigned.left, Window::anchorUnset);
    EXPECT_EQ(assigned.layer, WindowLayer::game);
    EXPECT_TRUE(assigned.getChildren().empty());
    EXPECT_FALSE(assigned.visual);
}
