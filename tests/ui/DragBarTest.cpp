/*
 * Checks how a drag bar turns mouse input into movement of its parent window, with a real window
 * manager between them. The fixture builds one dialog with its bar and runs a zero-length update
 * before any test body starts. A test then places the faked cursor and sends an event, and the
 * manager hands the movement to the bar it has captured. Results are read from the dialog's
 * position, the manager's list of captured windows and the debug trace. The last two tests leave
 * that path: one calls the handlers of a bar without a parent directly, the other reads and writes
 * a bar as text.
 */
#include "UiTestTypes.h"

#include "support/Persistence.h"
#include "support/PlatformGuard.h"
#include "ui/DragBar.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vx;
using namespace vx::test;

namespace {

// A 300 x 200 dialog at (100, 100) of the client area, held there by a controller, with a bar
// across its top; moved by the window manager's real capture.
class DragBarTest : public ::testing::Test {
protected:
    DragBarTest()
    {
        windows.setScreenRect(screen);
        dialog->name = "dialog";
        dialog->size = {300, 200};
        placer->place = {100, 100};
        dialog->addController(placer);
        bar->name = "bar";
        bar->size = {300, 20};
        dialog->addChild(false, bar);
        windows.addWindow(false, dialog, WindowScope::session());
        windows.update(0.0f);
    }
    // The event carries zeros, so the position reaches the manager through the guard's cursor,
    // which has to be set before the event is sent.
    void moveTo(int x, int y)
    {
        guard.cursor().setPosition({screen.left + x, screen.top + y});
        windows.handleInput({InputEvent::mouseMove, 0, 0, 0});
    }
    std::string traced() { return guard.debugOutput().text(); }

    const platform::Rect screen{0, 0, 800, 600};
    // Declared before the window manager, so it is constructed earlier and destroyed later than
    // the manager that runs on it.
    PlatformGuard guard;
    WindowManager windows;
    std::shared_ptr<Window> dialog = std::make_shared<Window>();
    std::shared_ptr<TestController> placer = std::make_shared<TestController>();
    std::shared_ptr<DragBar> bar = std::make_shared<DragBar>();
};

TEST_F(DragBarTest, ADragMovesTheDialogByTheMovementDropsItsControllersAndEndsAfterTheRelease)
{
    ASSERT_EQ(dialog->position, (Vector2i{100, 100}));
    // Lands 50, 10 inside the dialog, within the 20 rows the bar covers.
    moveTo(150, 110);
    ASSERT_EQ(windows.mouseOver(), bar);
    bar->setEnabled(false); // the bar takes the press whatever its flag says
    EXPECT_TRUE(windows.handleInput({InputEvent::leftDown, 0, 0, 0}));
    EXPECT_TRUE(bar->isDragging());
    EXPECT_EQ(windows.captured(), (std::vector<std::shared_ptr<Window>>{bar}));

    // From (150, 110) this is a movement of 15, -4, which takes the dialog from (100, 100) to
    // (115, 96).
    moveTo(165, 106);
    EXPECT_EQ(dialog->position, (Vector2i{115, 96}));
    EXPECT_NE(traced().find("drag window 15, -4"), std::string::npos) << traced();
    EXPECT_TRUE(dialog->getControllers().empty());
    // No update has run since the move, so the drag itself must refresh the rectangles of the
    // dialog and its child.
    EXPECT_EQ(dialog->absoluteRect, (platform::Rect{115, 96, 415, 296}));
    EXPECT_EQ(bar->absoluteRect, (platform::Rect{115, 96, 415, 116}));
    windows.update(0.1f);
    EXPECT_EQ(dialog->position, (Vector2i{115, 96})) << "no controller puts it back";

    // Nothing keeps the dialog on the screen.
    EXPECT_TRUE(bar->onMouseMove(-500, -400));
    // 115 - 500 = -385 and 96 - 400 = -304.
    EXPECT_EQ(dialog->position, (Vector2i{-385, -304}));

    windows.handleInput({InputEvent::leftUp, 0, 0, 0});
    EXPECT_NE(traced().find("drag stop"), std::string::npos);
    EXPECT_FALSE(bar->isDragging());
    EXPECT_EQ(windows.captured().size(), 1u) << "the capture outlives the release";
    // This next move is what clears the capture list; its distance must not reach the dialog.
    moveTo(300, 300);
    EXPECT_EQ(dialog->position, (Vector2i{-385, -304})) << "the movement after the release is not applied";
    EXPECT_TRUE(windows.captured().empty());
}

TEST_F(DragBarTest, ADialogThatClosesItselfDuringADragIsNotMovedOnceTheTreeLetGoOfIt)
{
    // A second dialog, held only by the tree, dragged by its bar when it closes itself. Under ASan
    // a movement reaching the bar would write into the freed dialog through the bar's parent.
    auto other = std::make_shared<Window>();
    other->name = "other";
    other->size = {200, 100};
    other->position = {500, 400};
    auto otherBar = std::make_shared<DragBar>();
    otherBar->name = "otherBar";
    otherBar->size = {200, 20};
    other->addChild(false, otherBar);
    windows.addWindow(false, other, WindowScope::session());
    windows.update(0.0f);
    moveTo(550, 410);
    ASSERT_EQ(windows.mouseOver(), otherBar);
    windows.handleInput({InputEvent::leftDown, 0, 0, 0});
    ASSERT_EQ(windows.captured(), (std::vector<std::shared_ptr<Window>>{otherBar}));

    // Weak pointers let the test watch both windows without keeping them alive.
    const std::weak_ptr<Window> dialogLeft = other;
    const std::weak_ptr<Window> barLeft = otherBar;
    other->close();
    other.reset();
    otherBar.reset();
    windows.update(0.0f);
    ASSERT_TRUE(dialogLeft.expired()) << "the tree let go of the dialog";
    ASSERT_FALSE(barLeft.expired()) << "the capture still holds the bar";
    // The bar outlives its dialog here, so its parent pointer must have been cleared.
    EXPECT_EQ(barLeft.lock()->getParent(), nullptr);

    // From (550, 410) this is 10, 10, the very text searched for in the trace below.
    moveTo(560, 420);
    windows.handleInput({InputEvent::leftUp, 0, 0, 0});
    EXPECT_EQ(traced().find("drag window 10, 10"), std::string::npos) << traced();
    windows.update(0.0f);
    EXPECT_TRUE(windows.captured().empty());
    EXPECT_TRUE(barLeft.expired());
    EXPECT_EQ(dialog->position, (Vector2i{100, 100})) << "the fixture's dialog is left alone";
}

TEST_F(DragBarTest, ABarWithoutAParentMovesNothing)
{
    DragBar alone;
    // Both flags start opposite to the expected results, which proves that the handler writes
    // them.
    bool capture = false;
    bool focus = true;
    EXPECT_TRUE(alone.onMouseDown(capture, focus));
    EXPECT_TRUE(capture);
    EXPECT_FALSE(focus);
    EXPECT_TRUE(alone.onMouseMove(5, 5));
    EXPECT_FALSE(alone.onMouseUp());
    // The same call returned true before the release, so the result follows the drag state and not
    // the missing parent.
    EXPECT_FALSE(alone.onMouseMove(5, 5));
}

TEST_F(DragBarTest, OnlyTheKeysOfAControlArePersistent)
{
    auto read = objectFromText<DragBar>("object DragBar\n{\n\tcontrolenabled = false;\n\tname = \"title\";\n}\n");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->enabled);
    EXPECT_EQ(read->name, "title");
    const std::string written = documentOf(*read);
    EXPECT_NE(written.find("object DragBar"), std::string::npos) << written;
    // A missing first key gives npos, the largest value, and fails this comparison too.
    EXPECT_LT(written.find("controlenabled"), written.find("name =")) << written;
}

} // namespace
