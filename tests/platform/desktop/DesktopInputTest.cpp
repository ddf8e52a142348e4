/*
 * Runs the desktop backend on an offscreen display and checks what comes out of it. Helpers build
 * SDL events stamped with the open window's id and push them into SDL's queue; polling a device
 * turns them into input events, which a recording stack hands back for comparison. Window messages
 * share that queue but are taken separately, one per call, from the window. Keyboard tests first
 * give the window the focus, since without it keys are dropped.
 */
#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "brask/io/InputDeviceFactory.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopWindow.h"
#include "support/OffscreenDesktop.h"
#include "support/RecordingInputHandler.h"

#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace vx;
using platform::Platform;
using platform::WindowEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Drives the SDL backend for real: events are injected into SDL's own queue and must come out of
// the keyboard and mouse devices into the input-handler stack.
class DesktopInputTest : public ::testing::Test {
protected:
    // A non-empty answer is the reason the desktop cannot be used here, and the test is skipped.
    // The devices are created last, once the desktop backend is selected and its window is open.
    void SetUp() override
    {
        if (const std::string why = test::selectOffscreenDesktop(); !why.empty())
            GTEST_SKIP() << why;

        // The rectangle is left, top, right, bottom: 660 - 20 by 500 - 20 gives the 640 x 480
        // client area that the last test expects.
        auto& window = Platform::instance().window();
        ASSERT_TRUE(window.open("Vantorix", platform::Window::Style::Decorated, {20, 20, 660, 500})) << window.error();
        window.show();
        windowId = SDL_GetWindowID(dynamic_cast<platform::DesktopWindow&>(window).sdlWindow());

        keyboard = InputDeviceFactory::instance()->createDevice(InputDeviceFactory::keyboard);
        mouse = InputDeviceFactory::instance()->createDevice(InputDeviceFactory::mouse);
    }

    // Runs after a skipped set-up too, when both devices are still null, which reset accepts. The
    // devices go before the backend is switched, and headless is left selected for whatever test
    // follows.
    void TearDown() override
    {
        keyboard.reset();
        mouse.reset();
        Trace::instance()->resetChannels();
        Platform::select(platform::Backend::Headless);
    }

    // SDL copies the event into its queue, so a local is enough. It returns 1 when queued, 0 when
    // filtered out and a negative number on failure. A failed assertion leaves only this helper,
    // not the calling test.
    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void pushWindowEvent(SDL_WindowEventID id)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = static_cast<Uint8>(id);
        push(e);
    }
    void pushKey(SDL_Scancode key, bool down, bool repeat = false)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = key;
        push(e);
    }
    void pushText(const char* utf8)
    {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowId;
        // The event starts zeroed and the last byte is never written, so longer text is cut but
        // stays terminated.
        std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
        push(e);
    }
    void pushButton(Uint8 button, bool down)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }
    // Gives the window the focus and lets the keyboard take it.
    void focus()
    {
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        // The poll makes the keyboard notice the focus before a test pushes its keys. The message
        // itself stays available to the window, which later reports it as Activated.
        keyboard->poll(stack);
    }
    std::vector<InputEvent> takeEvents() { return recording.takeEvents(); }

    Uint32 windowId = 0;
    test::RecordingStack recording;
    // References into the recording above, which must be declared first so that they bind to a
    // constructed object.
    InputHandlerStack& stack = recording.stack;
    std::shared_ptr<test::RecordingInputHandler>& recorder = recording.recorder;
    std::shared_ptr<InputDevice> keyboard;
    std::shared_ptr<InputDevice> mouse;
};

// A key and the text that follows it become one press carrying the character: the bytes C3 B6
// arrive as 0xF6 on the semicolon key's press. The auto-repeated A and its text add nothing, so
// the ten pushes give six events. F12 types nothing and carries 0.
TEST_F(DesktopInputTest, InjectedKeysReachTheStackWithTheirTypedCharacters)
{
    focus();
    pushKey(SDL_SCANCODE_A, true);
    pushText("a");
    pushKey(SDL_SCANCODE_A, true, true); // auto-repeat
    pushText("a");
    pushKey(SDL_SCANCODE_A, false);
    pushKey(SDL_SCANCODE_SEMICOLON, true);
    pushText("\xC3\xB6"); // ö
    pushKey(SDL_SCANCODE_SEMICOLON, false);
    pushKey(SDL_SCANCODE_F12, true);
    pushKey(SDL_SCANCODE_F12, false);
    keyboard->poll(stack);

    EXPECT_THAT(takeEvents(), ElementsAre(InputEvent{InputEvent::keyDown, 0x1E, 0, 'a'},
                                          InputEvent{InputEvent::keyUp, 0x1E, 0, 0},
                                          InputEvent{InputEvent::keyDown, 0x27, 0, 0xF6},
                                          InputEvent{InputEvent::keyUp, 0x27, 0, 0},
                                          InputEvent{InputEvent::keyDown, 0x58, 0, 0},
                                          InputEvent{InputEvent::keyUp, 0x58, 0, 0}));
}

// Each character without a usable key becomes a press and release with key code 0, so one text
// event with two characters gives four events. E4 BD A0 decodes to 0x4F60. The F24 press yields
// nothing itself; only its x arrives.
TEST_F(DesktopInputTest, TextWithoutAKeyArrivesAsPressesOfNoKey)
{
    focus();
    // An input method commits two characters; a key the table does not know types one.
    pushText("\xC3\xA9\xE4\xBD\xA0"); // é你
    pushKey(SDL_SCANCODE_F24, true);
    pushText("x");
    keyboard->poll(stack);
    EXPECT_THAT(takeEvents(), ElementsAre(InputEvent{InputEvent::keyDown, 0, 0, 0xE9},
                                          InputEvent{InputEvent::keyUp, 0, 0, 0},
                                          InputEvent{InputEvent::keyDown, 0, 0, 0x4F60},
                                          InputEvent{InputEvent::keyUp, 0, 0, 0},
                                          InputEvent{InputEvent::keyDown, 0, 0, 'x'},
                                          InputEvent{InputEvent::keyUp, 0, 0, 0}));
}

TEST_F(DesktopInputTest, KeysWaitInTheKeyboardBufferNotBehindWindowMessages)
{
    focus();
    // Many window messages ahead of the key: the main loop takes one per pass, the keyboard all.
    for (int i = 0; i < 5; ++i)
        pushWindowEvent(SDL_WINDOWEVENT_ENTER);
    pushKey(SDL_SCANCODE_ESCAPE, true);
    pushKey(SDL_SCANCODE_ESCAPE, false);
    keyboard->poll(stack);
    EXPECT_THAT(takeEvents(), ElementsAre(InputEvent{InputEvent::keyDown, 0x01, 0, 0},
                                          InputEvent{InputEvent::keyUp, 0x01, 0, 0}));

    auto& window = Platform::instance().window();
    // The keyboard's poll has passed over the window messages without losing them or their order:
    // the focus from the start comes first, then the first of the five enters.
    EXPECT_EQ(window.nextEvent(), WindowEvent{WindowEvent::Kind::Activated});
    EXPECT_EQ(window.nextEvent(), WindowEvent{WindowEvent::Kind::SetCursor});
}

TEST_F(DesktopInputTest, KeyboardBufferOverflowsAtThirtyTwoAndRecovers)
{
    focus();
    // 17 presses and releases make 34 events, two more than the buffer holds. The whole batch is
    // lost, not just the surplus, and the next poll works normally again.
    for (int i = 0; i < 17; ++i) {
        pushKey(SDL_SCANCODE_B, true);
        pushKey(SDL_SCANCODE_B, false);
    }
    keyboard->poll(stack);
    EXPECT_THAT(takeEvents(), IsEmpty());

    pushKey(SDL_SCANCODE_RETURN, true);
    pushKey(SDL_SCANCODE_RETURN, false);
    keyboard->poll(stack);
    EXPECT_THAT(takeEvents(), ElementsAre(InputEvent{InputEvent::keyDown, 0x1C, 0, 0},
                                          InputEvent{InputEvent::keyUp, 0x1C, 0, 0}));
}

TEST_F(DesktopInputTest, KeyboardIsDeafWithoutFocus)
{
    focus();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushKey(SDL_SCANCODE_C, true);
    pushKey(SDL_SCANCODE_C, false);
    keyboard->poll(stack);
    // The second poll shows that the keys were discarded, not merely held back for a later one.
    keyboard->poll(stack);
    EXPECT_THAT(takeEvents(), IsEmpty());
}

TEST_F(DesktopInputTest, FlashingAnswersWhetherTheWindowHadTheFocus)
{
    auto& window = Platform::instance().window();
    SDL_Window* sdl = dynamic_cast<platform::DesktopWindow&>(window).sdlWindow();
    // The expected answer is read from SDL instead of assumed, because whether the window got the
    // focus depends on the video driver. Asking twice shows that flashing does not change it.
    const bool focused = (SDL_GetWindowFlags(sdl) & SDL_WINDOW_INPUT_FOCUS) != 0;
    // The offscreen driver cannot flash: the request is refused quietly.
    EXPECT_EQ(window.flash(10), focused);
    EXPECT_EQ(window.flash(10), focused);
}

// Does without the fixture because its set-up would open a window, and so has to select the
// headless backend again itself.
TEST(DesktopWindow, FlashingWithoutAWindowDoesNothing)
{
    if (const std::string why = test::selectOffscreenDesktop(); !why.empty())
        GTEST_SKIP() << why;
    EXPECT_FALSE(Platform::instance().window().isOpen());
    EXPECT_FALSE(Platform::instance().window().flash(10));
    Platform::select(platform::Backend::Headless);
}

TEST_F(DesktopInputTest, InjectedMouseButtonsAndWheelReachTheStack)
{
    // The first poll reports where the cursor is. Taking that event here keeps the counts below to
    // buttons and wheel.
    mouse->poll(stack);
    auto events = takeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, InputEvent::cursorPosition);

    // A click quicker than a frame still gives a press and then a release.
    pushButton(SDL_BUTTON_LEFT, true);
    pushButton(SDL_BUTTON_LEFT, false);
    pushButton(SDL_BUTTON_RIGHT, true);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = windowId;
    wheel.wheel.y = -2;
    push(wheel);
    // Four pushes give three events: the left release is held back because its press came in the
    // same poll. Two wheel steps towards the user become -240, 120 for each step.
    mouse->poll(stack);
    events = takeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::leftDown);
    EXPECT_EQ(events[1].type, InputEvent::rightDown);
    EXPECT_EQ(events[2], (InputEvent{InputEvent::wheel, -240, 0, 0}));

    pushButton(SDL_BUTTON_RIGHT, false);
    mouse->poll(stack);
    events = takeEvents();
    ASSERT_EQ(events.size(), 2u);
    // The release held back from the previous poll comes out first, ahead of the right button's.
    EXPECT_EQ(events[0].type, InputEvent::leftUp);
    EXPECT_EQ(events[1].type, InputEvent::rightUp);
}

TEST_F(DesktopInputTest, MouseMovementAndCursorPositionReachTheStack)
{
    auto& cursor = Platform::instance().cursor();
    const platform::Rect frame = Platform::instance().window().windowRect();
    cursor.setPosition({frame.left + 100, frame.top + 100});
    mouse->poll(stack);
    // Throws away what placing the cursor caused, so that only the movement below is compared.
    takeEvents();
    const platform::Point start = cursor.position();

    // The hand moves the mouse (relative motion) and the cursor follows.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = windowId;
    motion.motion.xrel = 30;
    motion.motion.yrel = -10;
    push(motion);
    // The injected event does not move the cursor, so the test does: from 100, 100 to 130, 90
    // within the frame, matching the relative 30, -10.
    cursor.setPosition({frame.left + 130, frame.top + 90});
    const platform::Point moved = cursor.position();
    EXPECT_EQ(moved, (platform::Point{start.x + 30, start.y - 10}));
    mouse->poll(stack);
    EXPECT_THAT(takeEvents(), ElementsAre(InputEvent{InputEvent::mouseMove, 30, -10, 0}));

    pushButton(SDL_BUTTON_LEFT, true);
    mouse->poll(stack);
    // A movement carries the relative distance, but a button press carries the cursor's absolute
    // position.
    EXPECT_THAT(takeEvents(), ElementsAre(InputEvent{InputEvent::leftDown, moved.x, moved.y, 0}));
}

TEST_F(DesktopInputTest, FullScreenAndBackRestoresTheWindowRectangle)
{
    auto& window = Platform::instance().window();
    const platform::Rect before = window.windowRect();
    const platform::Rect screen = window.screenRect();
    ASSERT_GT(screen.width(), 0);

    // The style changes before the place in both directions, so the rectangle is applied to the
    // window with its new frame. Borderless, the client area must fill the whole screen; its
    // rectangle starts at 0, 0 wherever the window lies.
    window.setStyle(platform::Window::Style::Borderless);
    window.place(screen);
    EXPECT_EQ(window.windowRect(), screen);
    EXPECT_EQ(window.clientRect(), (platform::Rect{0, 0, screen.width(), screen.height()}));
    EXPECT_EQ(window.clientOrigin(), (platform::Point{screen.left, screen.top}));

    window.setStyle(platform::Window::Style::Decorated);
    window.place(before);
    EXPECT_EQ(window.windowRect(), before);
    // The client area lies inside the frame.
    const platform::Point origin = window.clientOrigin();
    EXPECT_GE(origin.x, before.left);
    EXPECT_GE(origin.y, before.top);
    EXPECT_LE(origin.x + window.clientRect().width(), before.right);
    EXPECT_LE(origin.y + window.clientRect().height(), before.bottom);
}

TEST_F(DesktopInputTest, ClipboardKeepsUtf8Text)
{
    auto& clipboard = Platform::instance().clipboard();
    ASSERT_TRUE(clipboard.setText("Grüße \xE2\x9C\x93"));
    EXPECT_EQ(clipboard.text(), "Grüße \xE2\x9C\x93");
}

TEST_F(DesktopInputTest, WindowMessagesComeOneAtATime)
{
    auto& window = Platform::instance().window();
    // Empties the queue of what opening and showing the window left there, or the first message
    // below would not be the pushed one.
    while (window.nextEvent()) {
    }
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    // The pushed SDL_QUIT and this request each give a Quit of their own; they are not merged.
    // After the four messages the queue answers with nothing.
    window.postQuit();

    EXPECT_EQ(window.nextEvent(), WindowEvent{WindowEvent::Kind::Activated});
    EXPECT_EQ(window.nextEvent(), WindowEvent{WindowEvent::Kind::Deactivated});
    EXPECT_EQ(window.nextEvent(), WindowEvent{WindowEvent::Kind::Quit});
    EXPECT_EQ(window.nextEvent(), WindowEvent{WindowEvent::Kind::Quit});
    EXPECT_FALSE(window.nextEvent());
    EXPECT_EQ(window.clientRect(), (platform::Rect{0, 0, 640, 480}));
}

} // namespace
