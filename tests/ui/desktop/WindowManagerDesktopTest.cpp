/*
 * Drives the window manager and the menu stack with pointer moves and SDL button events, and
 * checks which window reacts and which events pass the windows by. A test restores a page from
 * definition text, pushes it on the menu stack and updates the manager so that the page is laid
 * out. It then puts the manager's input handler on a recording stack and polls the mouse. What the
 * handler does not take ends in the recording. Manager and stack are shared by the whole program,
 * so each test has to leave them empty for the next.
 */
#include "brask/InputHandlerStack.h"
#include "brask/io/InputDeviceFactory.h"
#include "brask/io/ObjectBinder.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopWindow.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "support/ImageFiles.h"
#include "support/RecordingInputHandler.h"
#include "ui/DragBar.h"
#include "ui/MenuBase.h"
#include "ui/MenuStack.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"
#include "ui/WindowManagerInputHandler.h"
#include "ui/WindowOpening.h"

#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace windowManagerDesktopTest {

// A page that keeps the commands its children send up.
class ClickPage : public MenuBase {
    VX_PERSISTABLE(ClickPage)

public:
    // Binds Window's fields alone: the command record is no part of a definition, so a restored
    // page starts with none.
    template <BinderOf<ClickPage> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }
    // Keeps type and name as one string, so a click from "play" is stored as "0 play".
    void onCommand(int type, const std::string& commandName) override
    {
        commands.push_back(std::to_string(type) + " " + commandName);
    }
    std::vector<std::string> commands;
};

// Activates on the press, as the game's buttons do: command 0 with its name to its parent.
class ClickButton : public Window {
    VX_PERSISTABLE(ClickButton)

public:
    template <BinderOf<ClickButton> Binder>
    static void bindFields(Binder& b) { b.template base<Window>(); }
    // Returning true takes the press from whatever lies below the windows, even when there is no
    // parent to tell. Capture is declined, so the later release is not held for this button and
    // passes on down the stack.
    bool onMouseDown(bool& capture, bool& takeFocus) override
    {
        capture = false;
        takeFocus = false;
        if (parent)
            parent->onCommand(WindowCommandType::click, name);
        return true;
    }
};

VX_DEFINE_PERSISTABLE(ClickPage)
VX_REGISTER_PERSISTABLE(ClickPage)
VX_DEFINE_PERSISTABLE(ClickButton)
VX_REGISTER_PERSISTABLE(ClickButton)

const char* const pageDefinition = R"(A0
object ClickPage
{
	name = "page";
	left = 0;
	right = 0;
	top = 0;
	bottom = 0;
	children = array
	{
		object ClickButton
		{
			name = "play";
			position = vec2i(100, 80);
			size = vec2i(120, 40);
		}
	}
}
)";

// A dialog at (200, 150) with a title bar across its top.
const char* const dialogPageDefinition = R"(A0
object ClickPage
{
	name = "page";
	left = 0;
	right = 0;
	top = 0;
	bottom = 0;
	children = array
	{
		object Window
		{
			name = "dialog";
			position = vec2i(200, 150);
			size = vec2i(240, 160);
			children = array
			{
				object DragBar
				{
					name = "title";
					size = vec2i(240, 24);
				}
			}
		}
	}
}
)";

// The game's window manager and menu stack on SDL's offscreen driver, fed by the real mouse
// device through the input-handler stack.
class WindowManagerDesktopTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // A failed ASSERT in the base's SetUp leaves only that function, so the failure has to be
        // asked for here before the platform window is used.
        if (HasFatalFailure())
            return;
        // The tests restore these by the path without "definitions/" and ".bpf", as in
        // "ui/test/clickPage".
        data.write("definitions/ui/test/clickPage.bpf", pageDefinition);
        data.write("definitions/ui/test/dialogPage.bpf", dialogPageDefinition);
        data.write("cursors/cursor_base.bmp",
                   test::encodeImage(test::ImageFormat::Bmp, 16, 16, std::vector<uint32_t>(16 * 16, 0xffffffff)));
        auto& window = platform::Platform::instance().window();
        // At the origin: the offscreen driver has no desktop, and without the mouse focus, which
        // only a real window system gives, it reports the pointer relative to the window.
        window.place({0, 0, 640, 480});
        window.show();
        // The client area in screen coordinates, as the renderer hands it over.
        const platform::Rect outer = window.windowRect();
        const platform::Rect client = window.clientRect();
        // The border is counted as equal on opposite sides: a client area 8 narrower than the
        // window gives dx = 4, one of the same size gives 0.
        const int dx = (outer.width() - client.width()) / 2;
        const int dy = (outer.height() - client.height()) / 2;
        screen = {outer.left + dx, outer.top + dy, outer.right - dx, outer.bottom - dy};
        // Pages are laid out from (0, 0) of this area while the pointer is in screen coordinates,
        // so the tests add screen.left and screen.top to each pointer position.
        WindowManager::instance()->setScreenRect(screen);
    }
    // The page is popped and the manager updated until its root has no children, all before the
    // base takes the device down. A page left behind would still be there in the next test.
    void TearDown() override
    {
        mouse.reset();
        MenuStack::instance()->requestPop();
        MenuStack::instance()->update();
        for (int i = 0; i < 3; ++i)
            WindowManager::instance()->update(0.0f);
        EXPECT_TRUE(WindowManager::instance()->root()->getChildren().empty());
        DrawingTest::TearDown();
    }
    // Only queues the event: the windows see it at the next mouse->poll. The event's own x and y
    // stay zero, as the tests place the pointer through the platform cursor. A failed push ends
    // this helper, not the calling test.
    void pushButton(bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID =
            SDL_GetWindowID(dynamic_cast<platform::DesktopWindow&>(platform::Platform::instance().window()).sdlWindow());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Takes the recorded events away as it reads them, so each call tells only what came through
    // since the last one.
    std::vector<int32_t> seenBelow()
    {
        std::vector<int32_t> types;
        for (const auto& e : recording.takeEvents())
            types.push_back(e.type);
        return types;
    }

    test::DataFolder data;
    platform::Rect screen;
    test::RecordingStack recording;
    std::shared_ptr<InputDevice> mouse;
};

TEST_F(WindowManagerDesktopTest, ARealClickOnAButtonOfARestoredPageReachesThePage)
{
    std::shared_ptr<MenuBase> restored;
    ASSERT_TRUE(restoreDefinedObject("ui/test/clickPage", restored)) << trace();
    const auto page = std::dynamic_pointer_cast<ClickPage>(restored);
    ASSERT_NE(page, nullptr);
    MenuStack::instance()->push(page, WindowScope::session());
    WindowManager& windows = *WindowManager::instance();
    // Puts the pushed page under the root and lays it out. Its four zero margins stretch it over
    // the whole client area, and the button needs its place before the pointer can find it.
    windows.update(0.0f);
    EXPECT_EQ(page->absoluteRect, (platform::Rect{0, 0, screen.width(), screen.height()}));

    recording.stack.fixedHandlers.push_back(std::make_shared<WindowManagerInputHandler>());
    mouse = InputDeviceFactory::instance()->createDevice(InputDeviceFactory::mouse);
    ASSERT_NE(mouse, nullptr);
    // The first poll reports where the pointer is, not a move; later changes of place arrive as
    // mouseMove.
    mouse->poll(recording.stack);
    EXPECT_THAT(seenBelow(), testing::ElementsAre(InputEvent::cursorPosition)) << "positions are never consumed";

    // The pointer goes onto the button ("play" spans 100..220 x 80..120 of the client area).
    platform::Platform::instance().cursor().setPosition({screen.left + 160, screen.top + 100});
    mouse->poll(recording.stack);
    EXPECT_THAT(seenBelow(), testing::ElementsAre(InputEvent::mouseMove));
    ASSERT_NE(windows.mouseOver(), nullptr) << trace();
    EXPECT_EQ(windows.mouseOver()->name, "play");
    EXPECT_EQ(windows.cursorPosition(), (Vector2i{screen.left + 160, screen.top + 100}));

    pushButton(true);
    // The press goes from the handler to the button under the pointer, whose onMouseDown calls the
    // page's onCommand.
    mouse->poll(recording.stack);
    EXPECT_THAT(page->commands, testing::Contains("0 play"));
    EXPECT_THAT(seenBelow(), testing::IsEmpty()) << "the windows took the press";
    pushButton(false);
    mouse->poll(recording.stack);
    EXPECT_THAT(seenBelow(), testing::ElementsAre(InputEvent::leftUp)) << "the button does not take the release";
}

TEST_F(WindowManagerDesktopTest, ARealDragOfADialogsBarMovesTheDialogByThePointersMovement)
{
    std::shared_ptr<MenuBase> restored;
    ASSERT_TRUE(restoreDefinedObject("ui/test/dialogPage", restored)) << trace();
    MenuStack::instance()->push(restored, WindowScope::session());
    WindowManager& windows = *WindowManager::instance();
    windows.update(0.0f);
    std::shared_ptr<Window> dialog;
    ASSERT_TRUE(restored->findDescendant("dialog", dialog));
    ASSERT_EQ(dialog->position, (Vector2i{200, 150}));

    recording.stack.fixedHandlers.push_back(std::make_shared<WindowManagerInputHandler>());
    mouse = InputDeviceFactory::instance()->createDevice(InputDeviceFactory::mouse);
    ASSERT_NE(mouse, nullptr);
    mouse->poll(recording.stack); // the first reading only places the cursor
    auto& cursor = platform::Platform::instance().cursor();
    // The bar spans 200..440 x 150..174 of the client area, so (300, 160) lies on it.
    cursor.setPosition({screen.left + 300, screen.top + 160}); // on the bar
    mouse->poll(recording.stack);
    ASSERT_NE(windows.mouseOver(), nullptr) << trace();
    EXPECT_EQ(windows.mouseOver()->name, "title");

    pushButton(true);
    mouse->poll(recording.stack);
    cursor.setPosition({screen.left + 315, screen.top + 156});
    mouse->poll(recording.stack);
    // After the first step of (+15, -4) a dialog that follows has its bar at y 146..170, so y =
    // 200 is below it and the drag must go on without the pointer over the bar.
    cursor.setPosition({screen.left + 360, screen.top + 200}); // the pointer may leave the bar
    mouse->poll(recording.stack);
    pushButton(false);
    mouse->poll(recording.stack);
    // From press to release the pointer went from (300, 160) to (360, 200), which is (+60, +40):
    // 200 + 60 = 260 and 150 + 40 = 190.
    EXPECT_EQ(dialog->position, (Vector2i{260, 190})) << trace();
    EXPECT_EQ(dialog->absoluteRect, (platform::Rect{260, 190, 500, 350}));

    // Were the drag still on, this move of (-260, -100) would take the dialog to (0, 90).
    cursor.setPosition({screen.left + 100, screen.top + 100});
    mouse->poll(recording.stack);
    EXPECT_EQ(dialog->position, (Vector2i{260, 190})) << "the drag ended with the release";
    EXPECT_TRUE(windows.captured().empty());
}

TEST_F(WindowManagerDesktopTest, DeviceObjectsAreMadeOnTheDesktopDevice)
{
    // A manager of the test's own, so the shared one gets no device objects from here.
    WindowManager windows;
    EXPECT_TRUE(windows.createDeviceObjects()) << trace();
    ASSERT_NE(windows.quad(), nullptr);
    EXPECT_EQ(windows.quad()->sizeInBytes(), 4 * 36);
    EXPECT_EQ(windows.cursors().size(), 1u);
    // A cursor that cannot be set leaves a line in the trace, yet createDeviceObjects has still
    // returned true. SDL's video must be running here, as the driver name is null otherwise and
    // std::string cannot be made from that.
    if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen") {
        EXPECT_NE(trace().find("error setting cursor"), std::string::npos) << "no colour cursors there";
    }
}

} // namespace windowManagerDesktopTest
} // namespace vx
