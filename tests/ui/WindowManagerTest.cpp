#include "UiTestTypes.h"

#include "brask/InputHandlerStack.h"
#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "graphics/VolatileManager.h"
#include "support/DataFolder.h"
#include "support/ImageFiles.h"
#include "support/PlatformGuard.h"
#include "support/RecordingInputHandler.h"
#include "ui/RootWindow.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"
#include "ui/WindowManagerInputHandler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

using namespace vx;
using namespace vx::test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A logging window that also notes the mouse and the keys it is given, and answers as told.
class Probe : public LoggingWindow {
public:
    bool onMouseDown(bool& capture, bool& takeFocus) override
    {
        note("down");
        if (onDown)
            onDown();
        capture = captures;
        takeFocus = takesFocus;
        return takesClick;
    }
    bool onMouseUp() override
    {
        note("up");
        return takesClick;
    }
    bool onMouseMove(int dx, int dy) override
    {
        note("move " + std::to_string(dx) + " " + std::to_string(dy));
        return --movesWanted >= 0;
    }
    bool onKeyDown(const InputEvent& event) override
    {
        note("key " + std::to_string(event.a));
        if (onKey)
            onKey();
        return takesKeys;
    }
    bool onKeyUp(const InputEvent& event) override
    {
        note("keyUp " + std::to_string(event.a));
        return takesKeys;
    }
    void onFocusGained() override
    {
        note("focus");
        Window::onFocusGained();
    }
    void onFocusLost() override
    {
        note("unfocus");
        Window::onFocusLost();
    }

    bool staysInReach() const override { return inReach; }

    bool takesClick = true;
    bool inReach = false;
    bool captures = false;
    bool takesFocus = false;
    bool takesKeys = false;
    int movesWanted = 0;
    std::function<void()> onKey;
    std::function<void()> onDown;
    std::function<void(const std::string&)> onEvent;

    bool executeEvent(const std::string& eventName) override
    {
        const bool ran = LoggingWindow::executeEvent(eventName);
        if (onEvent)
            onEvent(eventName);
        return ran;
    }
};

// An 800 x 600 screen at (100, 50) of the desktop, a manager of our own and a scripted cursor.
class WindowManagerTest : public ::testing::Test {
protected:
    WindowManagerTest() { windows.setScreenRect(screen); }

    std::shared_ptr<Probe> make(const std::string& name, Vector2i position, Vector2i size,
                                const std::shared_ptr<Window>& parent = nullptr)
    {
        auto w = std::make_shared<Probe>();
        w->name = name;
        w->position = position;
        w->size = size;
        w->log = log;
        if (parent)
            parent->addChild(false, w);
        return w;
    }
    // Puts the system cursor at a point of the client area and tells the manager it moved; the
    // event's own movement is nonsense on purpose.
    void moveTo(int x, int y)
    {
        guard.cursor().setPosition({screen.left + x, screen.top + y});
        EXPECT_FALSE(windows.handleInput({InputEvent::mouseMove, 999, -999, 0}));
    }
    bool press() { return windows.handleInput({InputEvent::leftDown, 0, 0, 0}); }
    bool release() { return windows.handleInput({InputEvent::leftUp, 0, 0, 0}); }
    bool key(int32_t code, bool down = true)
    {
        return windows.handleInput({down ? InputEvent::keyDown : InputEvent::keyUp, code, 0, 'k'});
    }
    std::vector<std::string> take() { return std::exchange(*log, {}); }
    std::string trace() { return guard.debugOutput().text(); }

    const platform::Rect screen{100, 50, 900, 650};
    PlatformGuard guard;
    WindowManager windows;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
};

TEST_F(WindowManagerTest, PositionsAndMovementsAreNeverConsumedAndTheRightButtonAndWheelReachNoWindow)
{
    auto all = make("all", {0, 0}, {800, 600});
    all->takesClick = false;
    windows.addWindow(false, all, WindowScope::session());
    moveTo(10, 10);
    take();

    EXPECT_FALSE(windows.handleInput({InputEvent::cursorPosition, 120, 70, 0}));
    EXPECT_EQ(windows.cursorPosition(), (Vector2i{120, 70}));
    EXPECT_NE(trace().find("set absolute 120, 70"), std::string::npos) << trace();
    for (const int32_t type : std::vector<int32_t>{InputEvent::rightDown, InputEvent::rightUp, InputEvent::wheel, InputEvent::unitChosen, 99})
        EXPECT_FALSE(windows.handleInput({type, 1, 2, 3})) << type;
    EXPECT_THAT(take(), IsEmpty());
}

// While a modal window or a window that holds the keys shows, no press of any kind reaches the
// game behind the windows, wherever the pointer is and whether a window took it or not: a key,
// either button, a wheel notch. Releases, the pointer's place and a pop-up menu's answers still
// pass, so that what the game began ends and the windows' own choices arrive. With neither up,
// every kind the windows do not take goes on to the game.
TEST_F(WindowManagerTest, EveryKindOfPressIsHeldByAModalWindowAndByAWindowThatHoldsTheKeys)
{
    class KeyHolder : public Probe {
    public:
        bool holdsKeys() const override { return true; }
    };
    struct Kind {
        const char* name;
        int32_t type;
        bool press;
    };
    const Kind kinds[] = {
        {"key down", InputEvent::keyDown, true},
        {"key up", InputEvent::keyUp, false},
        {"left down", InputEvent::leftDown, true},
        {"left up", InputEvent::leftUp, false},
        {"right down", InputEvent::rightDown, true},
        {"right up", InputEvent::rightUp, false},
        {"cursor position", InputEvent::cursorPosition, false},
        {"mouse move", InputEvent::mouseMove, false},
        {"wheel", InputEvent::wheel, true},
        {"unit chosen", InputEvent::unitChosen, false},
        {"hex chosen", InputEvent::hexChosen, false},
    };
    ASSERT_EQ(std::size(kinds), static_cast<size_t>(InputEvent::hexChosen) + 1) << "a kind left out of the table";
    enum class Up { nothing, modal, keyHolder };
    for (const Up up : {Up::nothing, Up::modal, Up::keyHolder}) {
        // Over the window, and beside it over the map.
        for (const bool overIt : {true, false}) {
            WindowManager manager;
            manager.setScreenRect(screen);
            std::shared_ptr<Probe> panel = up == Up::keyHolder ? std::make_shared<KeyHolder>() : std::make_shared<Probe>();
            panel->name = "panel";
            panel->position = {100, 100};
            panel->size = {200, 200};
            panel->log = log;
            // A panel that takes nothing of its own, as the help's background does.
            panel->takesClick = false;
            panel->wantsModal = up == Up::modal;
            panel->show = up != Up::nothing;
            manager.addWindow(false, panel, WindowScope::session());
            guard.cursor().setPosition({screen.left + (overIt ? 150 : 600), screen.top + (overIt ? 150 : 500)});
            manager.handleInput({InputEvent::mouseMove, 0, 0, 0});
            ASSERT_EQ(manager.holdsInput(), up != Up::nothing);
            for (const Kind& kind : kinds) {
                SCOPED_TRACE(std::string(kind.name) + (up == Up::modal ? " under a modal window" :
                    up == Up::keyHolder ? " under a window that holds the keys" : " with nothing up") +
                    (overIt ? ", over it" : ", beside it"));
                const bool held = up != Up::nothing && kind.press;
                const platform::Point at = guard.cursor().position();
                const int32_t a = kind.type == InputEvent::cursorPosition ? at.x : 1;
                const int32_t b = kind.type == InputEvent::cursorPosition ? at.y : 2;
                EXPECT_EQ(manager.handleInput({kind.type, a, b, 0}), held);
            }
        }
    }
}

TEST_F(WindowManagerTest, MovementsFeedCapturedWindowsFromTheSystemCursorUntilTheyDecline)
{
    auto first = make("first", {0, 0}, {100, 100});
    auto second = make("second", {200, 0}, {100, 100});
    first->captures = second->captures = true;
    first->movesWanted = 2; // the move onto "second" and one more
    second->movesWanted = 5;
    windows.addWindow(false, first, WindowScope::session());
    windows.addWindow(false, second, WindowScope::session());
    moveTo(50, 50);
    press();
    moveTo(250, 50);
    press();
    release();
    EXPECT_EQ(windows.captured(), (std::vector<std::shared_ptr<Window>>{first, second})) << "a release ends no capture";
    take();

    moveTo(260, 45); // +10, -5 from where the manager last saw the cursor
    moveTo(262, 45);
    EXPECT_THAT(take(), ElementsAre("first: move 10 -5", "second: move 10 -5", "first: move 2 0", "second: move 2 0"));
    EXPECT_EQ(windows.captured(), (std::vector<std::shared_ptr<Window>>{second}));
    EXPECT_EQ(windows.cursorPosition(), (Vector2i{screen.left + 262, screen.top + 45}));

    // Releases reach the mouse-over window and, once, every other captured window.
    moveTo(50, 50);
    take();
    EXPECT_TRUE(release());
    EXPECT_THAT(take(), ElementsAre("first: up", "second: up"));
}

TEST_F(WindowManagerTest, MovingFromOneButtonToAnotherEndsTheFirstBeforeTheSecondStarts)
{
    auto a = make("A", {0, 0}, {100, 40});
    auto b = make("B", {0, 100}, {100, 40});
    windows.addWindow(false, a, WindowScope::session());
    windows.addWindow(false, b, WindowScope::session());
    moveTo(50, 20);
    EXPECT_EQ(windows.mouseOver(), a);
    take();

    moveTo(50, 120);
    EXPECT_EQ(windows.mouseOver(), b);
    EXPECT_THAT(take(), ElementsAre("A: event mouseOff", "A: mouseOffStart", "A: event mouseOffEnd", "A: mouseOffEnd",
                                    "B: event mouseOver", "B: mouseOverStart", "B: event mouseOverEnd",
                                    "B: mouseOverEnd"));
    EXPECT_NE(trace().find("fire mouseOff on old window A"), std::string::npos);
    EXPECT_NE(trace().find("fire mouseOver on new window B"), std::string::npos);
    moveTo(60, 125);
    EXPECT_THAT(take(), IsEmpty()) << "the same window again changes nothing";

    // Off every window: one mouseOff now, its end at the window's next update.
    moveTo(500, 500);
    moveTo(510, 500);
    EXPECT_EQ(windows.mouseOver(), nullptr);
    EXPECT_THAT(take(), ElementsAre("B: event mouseOff", "B: mouseOffStart"));
    windows.update(0.0f);
    std::vector<std::string> afterUpdate;
    for (const auto& line : take())
        if (line.starts_with("B: event"))
            afterUpdate.push_back(line);
    EXPECT_THAT(afterUpdate, ElementsAre("B: event mouseOffEnd"));
}

// A window of a higher layer opened before the dialog (the task bar) is out of its reach; one that
// stays in reach (the reconnection dialog's way out) is not.
TEST_F(WindowManagerTest, AModalDialogTakesEveryClickButLeavesItsButtonsAndWhatStaysInReachReachable)
{
    auto game = make("game", {0, 0}, {800, 600});
    auto dialog = make("dialog", {200, 200}, {400, 200});
    auto ok = make("ok", {10, 10}, {80, 30}, dialog);
    auto bar = make("bar", {0, 560}, {800, 40});
    bar->layer = WindowLayer::system;
    auto standing = make("standing", {700, 0}, {100, 40});
    standing->inReach = true;
    dialog->wantsModal = true;
    windows.addWindow(false, game, WindowScope::session());
    windows.addWindow(false, bar, WindowScope::session());
    windows.addWindow(false, standing, WindowScope::session());
    windows.addWindow(false, dialog, WindowScope::session());
    ASSERT_THAT(windows.modalStack(), ElementsAre(dialog)) << "modal at once";
    take();

    struct Case {
        Vector2i at;
        std::shared_ptr<Window> over;
        const char* down; // what the press reaches, or nothing
    };
    const Case cases[] = {
        {{50, 50}, nullptr, nullptr},       // the game behind the dialog
        {{500, 350}, nullptr, nullptr},     // the dialog's own background
        {{250, 230}, ok, "ok: down"},       // its button
        {{750, 20}, standing, "standing: down"}, // what stays in reach
        {{50, 580}, nullptr, nullptr},      // the system layer's bar
    };
    for (const Case& c : cases) {
        moveTo(c.at.x, c.at.y);
        EXPECT_EQ(windows.mouseOver(), c.over) << c.at.x;
        take();
        EXPECT_TRUE(press()) << "consumed wherever it lands";
        if (c.down) {
            EXPECT_THAT(take(), ElementsAre(c.down));
        } else {
            EXPECT_THAT(take(), IsEmpty());
        }
    }
    EXPECT_EQ(std::count(log->begin(), log->end(), "dialog: event mouseOver"), 0);

    // Hidden, the dialog stops being modal at the next update; then clicks report what they did.
    dialog->show = false;
    EXPECT_TRUE(press());
    windows.update(0.0f);
    EXPECT_THAT(windows.modalStack(), IsEmpty());
    moveTo(50, 50);
    EXPECT_EQ(windows.mouseOver(), game);
    game->takesClick = false;
    EXPECT_FALSE(press());
    game->takesClick = true;
    EXPECT_TRUE(press());
}

TEST_F(WindowManagerTest, KeysGoToTheFocusThenTheModalWindowThenTheFocusOnceMore)
{
    auto edit = make("edit", {0, 0}, {100, 20});
    edit->wantsFocus = true;
    windows.addWindow(false, edit, WindowScope::session());
    EXPECT_EQ(windows.focus(), edit);
    take();

    // No modal window: the focus alone is asked.
    EXPECT_FALSE(key(30));
    EXPECT_FALSE(key(30, false));
    EXPECT_THAT(take(), ElementsAre("edit: key 30", "edit: keyUp 30"));
    edit->takesKeys = true;
    EXPECT_TRUE(key(31));
    edit->takesKeys = false;
    take();

    auto dialog = make("dialog", {200, 200}, {200, 100});
    dialog->wantsModal = true;
    windows.addWindow(false, dialog, WindowScope::session());
    EXPECT_EQ(windows.focus(), edit) << "a window that wants no focus leaves it where it is";
    EXPECT_TRUE(key(32)) << "no key press goes past a modal window to the game";
    EXPECT_THAT(take(), ElementsAre("dialog: key 32")) << "a focus behind the dialog hears nothing";
    EXPECT_FALSE(key(32, false)) << "a release does, so that what a press began ends";
    take();
    dialog->takesKeys = true;
    EXPECT_TRUE(key(33));
    EXPECT_THAT(take(), ElementsAre("dialog: key 33"));

    // The dialog moves the focus while it declines a key: the new focus window gets it.
    auto other = make("other", {0, 0}, {10, 10}, dialog);
    dialog->takesKeys = false;
    dialog->onKey = [&] { windows.setFocus(other); };
    other->takesKeys = true;
    take();
    EXPECT_TRUE(key(34));
    EXPECT_THAT(take(), ElementsAre("dialog: key 34", "edit: unfocus", "other: focus", "other: key 34"));
    // A focus within the dialog hears first.
    other->takesKeys = false;
    dialog->onKey = nullptr;
    EXPECT_TRUE(key(36));
    EXPECT_THAT(take(), ElementsAre("other: key 36", "dialog: key 36", "other: key 36"));

    // Neither focus nor modal window: nobody hears it.
    windows.setFocus(nullptr);
    dialog->show = false;
    windows.update(0.0f);
    take();
    EXPECT_FALSE(key(35));
    EXPECT_THAT(take(), IsEmpty());
}

// A panel that holds the keys while it shows (the help over the game) is no modal window: the
// keys the focus leaves go to it, and no press goes past it, wherever the focus is; a release
// does. Hidden, by itself or with its parent, it holds nothing. Of two, the front one hears.
TEST_F(WindowManagerTest, AWindowThatHoldsTheKeysHearsWhatTheFocusLeftAndLetsNoPressPast)
{
    class Holder : public Probe {
    public:
        bool holdsKeys() const override { return true; }
    };
    const auto holder = [&](const std::string& name, const std::shared_ptr<Window>& parent) {
        auto w = std::make_shared<Holder>();
        w->name = name;
        w->log = log;
        parent->addChild(false, w);
        return w;
    };
    auto screenWindow = make("screen", {0, 0}, {800, 600});
    auto help = holder("help", screenWindow);
    auto edit = make("edit", {0, 0}, {100, 20});
    edit->wantsFocus = true;
    windows.addWindow(false, screenWindow, WindowScope::session());
    windows.addWindow(false, edit, WindowScope::session());
    ASSERT_EQ(windows.focus(), edit);
    take();

    EXPECT_TRUE(key(17));
    EXPECT_THAT(take(), ElementsAre("edit: key 17", "help: key 17"));
    EXPECT_FALSE(key(17, false));
    EXPECT_THAT(take(), ElementsAre("edit: keyUp 17", "help: keyUp 17"));
    help->takesKeys = true;
    EXPECT_TRUE(key(1));
    EXPECT_THAT(take(), ElementsAre("edit: key 1", "help: key 1")) << "Escape reaches it without the focus";
    help->takesKeys = false;

    // With the focus itself it is asked once.
    windows.setFocus(help);
    take();
    EXPECT_TRUE(key(57));
    EXPECT_THAT(take(), ElementsAre("help: key 57"));

    // Of two shown, the front one.
    auto front = holder("front", screenWindow);
    take();
    EXPECT_TRUE(key(34));
    EXPECT_THAT(take(), ElementsAre("help: key 34", "front: key 34"));

    // Hidden, alone or with its parent: the keys go on to the game.
    const std::pair<const char*, std::shared_ptr<Window>> hidden[] = {{"both panels", nullptr}, {"their parent", screenWindow}};
    for (const auto& [what, window] : hidden) {
        SCOPED_TRACE(what);
        if (window) {
            help->show = front->show = true;
            window->show = false;
        } else {
            help->show = front->show = false;
        }
        windows.setFocus(nullptr);
        take();
        EXPECT_FALSE(key(13));
        EXPECT_THAT(take(), IsEmpty());
    }
}

// Every kind of window that can arrive while a modal question is up, without the question having
// opened it (a reply to someone else, a push, the game): it goes behind the question, which stays
// in front, keeps the clicks and keys, and stays the modal window; once the question is answered
// the late window is usable as if it had come then.
TEST_F(WindowManagerTest, AWindowTheModalWindowDidNotOpenGoesBehindIt)
{
    struct Case {
        const char* name;
        WindowLayer layer;
        bool modal;
        bool wantsFocus;
        bool movesToFront; // at the next update, as pages that bring themselves forward do
    };
    const Case cases[] = {
        {"page of the dialog layer", WindowLayer::dialog, false, false, false},
        {"page that moves to the front", WindowLayer::dialog, false, false, true},
        {"game-layer window", WindowLayer::game, false, false, true},
        {"system-layer window", WindowLayer::system, false, false, false},
        {"modal message box", WindowLayer::dialog, true, false, false},
        {"modal system dialog", WindowLayer::system, true, false, true},
        {"window that wants the keys", WindowLayer::dialog, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowManager manager;
        manager.setScreenRect(screen);
        auto edit = make("edit", {0, 0}, {100, 20});
        edit->wantsFocus = true;
        manager.addWindow(false, edit, WindowScope::session());
        auto question = make("question", {300, 250}, {200, 100});
        auto ok = make("ok", {10, 10}, {80, 30}, question);
        question->layer = WindowLayer::dialog;
        question->wantsModal = true;
        manager.addWindow(false, question, WindowScope::session());

        // Bigger than the question and laid over it.
        auto late = make("late", {100, 100}, {600, 400});
        late->layer = c.layer;
        late->wantsModal = c.modal;
        late->wantsFocus = c.wantsFocus;
        late->moveToFront = c.movesToFront;
        manager.addWindow(false, late, WindowScope::session());
        manager.update(0.0f);
        manager.update(0.0f);
        EXPECT_EQ(manager.root()->getChildren().back(), question) << "the question stays in front";
        EXPECT_EQ(manager.modalStack().back(), question);
        EXPECT_EQ(manager.focus(), edit) << "the late window takes no focus";
        guard.cursor().setPosition({screen.left + 350, screen.top + 275});
        manager.handleInput({InputEvent::mouseMove, 0, 0, 0});
        EXPECT_EQ(manager.mouseOver(), ok) << "the question's button is under the pointer";
        take();
        EXPECT_TRUE(manager.handleInput({InputEvent::leftDown, 0, 0, 0}));
        EXPECT_THAT(take(), ElementsAre("ok: down"));
        question->takesKeys = true;
        EXPECT_TRUE(manager.handleInput({InputEvent::keyDown, 28, 0, 0}));
        EXPECT_THAT(take(), ElementsAre("question: key 28"));

        // Answered: the late window is the one on screen, with what it asked for.
        question->close();
        for (int i = 0; i < 3; ++i)
            manager.update(0.5f);
        ASSERT_TRUE(question->isRemovedInTree());
        EXPECT_EQ(manager.modalStack().empty(), !c.modal);
        if (c.modal) {
            EXPECT_EQ(manager.modalStack().back(), late);
        }
        if (c.wantsFocus) {
            EXPECT_EQ(manager.focus(), late);
        }
        const auto& children = manager.root()->getChildren();
        EXPECT_TRUE(std::is_sorted(children.begin(), children.end(),
            [](const auto& a, const auto& b) { return a->layer < b->layer; }))
            << "back on its layer";
        EXPECT_EQ(children.back(), late);
    }
}

// A question stands above every window opened before it, whatever its layer (the chat and the
// player finder lie on the system layer, a page's dialog brings itself to the front each frame):
// it is what lies under the pointer at its middle, its button takes the click, it takes the keys
// and the earlier window's focused line hears none. Answered, the earlier window is back in its
// layer's place and takes the pointer and the keys again.
TEST_F(WindowManagerTest, AModalWindowStandsAboveEveryWindowOpenedBeforeItWhateverItsLayer)
{
    struct Case {
        const char* name;
        WindowLayer layer;
        bool movesToFront; // each frame
    };
    const Case cases[] = {
        {"system-layer chat", WindowLayer::system, false},
        {"system-layer window that moves to the front", WindowLayer::system, true},
        {"page's dialog that moves to the front", WindowLayer::dialog, true},
        {"game-layer window", WindowLayer::game, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowManager manager;
        manager.setScreenRect(screen);
        auto bar = make("bar", {0, 0}, {800, 28});
        bar->layer = WindowLayer::system;
        manager.addWindow(false, bar, WindowScope::session());
        auto earlier = make("earlier", {100, 100}, {600, 400});
        earlier->layer = c.layer;
        auto line = make("line", {10, 350}, {580, 30}, earlier);
        line->wantsFocus = true;
        line->takesKeys = true;
        manager.addWindow(false, earlier, WindowScope::session());
        ASSERT_EQ(manager.focus(), line);
        auto question = make("question", {300, 250}, {200, 100});
        auto ok = make("ok", {60, 35}, {80, 30}, question);
        question->layer = WindowLayer::dialog;
        question->wantsModal = true;
        question->takesKeys = true;
        manager.addWindow(false, question, WindowScope::session());
        const auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                earlier->moveToFront = c.movesToFront;
                manager.update(0.0f);
            }
        };
        frames(3);

        std::shared_ptr<Window> hit;
        manager.root()->hitTest({400, 300}, hit);
        EXPECT_EQ(hit, ok) << (hit ? hit->name : "nothing") << " lies at the question's middle";
        guard.cursor().setPosition({screen.left + 400, screen.top + 300});
        manager.handleInput({InputEvent::mouseMove, 0, 0, 0});
        take();
        EXPECT_TRUE(manager.handleInput({InputEvent::leftDown, 0, 0, 0}));
        EXPECT_TRUE(manager.handleInput({InputEvent::keyDown, 28, 0, 0}));
        EXPECT_THAT(take(), ElementsAre("ok: down", "question: key 28"));
        // Beside the question, over the earlier window: nothing.
        guard.cursor().setPosition({screen.left + 150, screen.top + 150});
        manager.handleInput({InputEvent::mouseMove, 0, 0, 0});
        EXPECT_EQ(manager.mouseOver(), nullptr);
        take();
        EXPECT_TRUE(manager.handleInput({InputEvent::leftDown, 0, 0, 0}));
        EXPECT_THAT(take(), IsEmpty());

        question->close();
        frames(3);
        ASSERT_TRUE(question->isRemovedInTree());
        const auto& children = manager.root()->getChildren();
        EXPECT_TRUE(std::is_sorted(children.begin(), children.end(),
            [](const auto& a, const auto& b) { return a->layer < b->layer; }))
            << "back on their layers";
        guard.cursor().setPosition({screen.left + 150, screen.top + 150});
        manager.handleInput({InputEvent::mouseMove, 0, 0, 0});
        EXPECT_EQ(manager.mouseOver(), earlier);
        take();
        EXPECT_TRUE(manager.handleInput({InputEvent::keyDown, 28, 0, 0}));
        EXPECT_THAT(take(), ElementsAre("line: key 28"));
    }
}

// A window that stays in reach (the reconnection dialog) stands in front of every window opened
// after it, questions included, whatever their layers, and its button takes the pointer while a
// question is up. A question and it stand clear of each other, whichever opened first, so that
// neither hides the other.
TEST_F(WindowManagerTest, AWindowThatStaysInReachStandsInFrontOfAllAndClearOfTheQuestions)
{
    struct Case {
        const char* name;
        WindowLayer layer;
        bool modal;
        bool openedFirst; // before the window that stays in reach
    };
    const Case cases[] = {
        {"page opened after it", WindowLayer::dialog, false, false},
        {"system-layer window opened after it", WindowLayer::system, false, false},
        {"question opened after it", WindowLayer::dialog, true, false},
        {"system-layer question opened after it", WindowLayer::system, true, false},
        {"question it opens over", WindowLayer::dialog, true, true},
    };
    const auto meet = [](const platform::Rect& a, const platform::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    const auto middle = [](const Window& w) {
        const platform::Rect& r = w.absoluteRect;
        return Vector2i{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowManager manager;
        manager.setScreenRect(screen);
        auto standing = make("standing", {220, 300}, {360, 160});
        standing->layer = WindowLayer::dialog;
        standing->inReach = true;
        auto quit = make("quit", {130, 120}, {100, 30}, standing);
        auto other = make("other", {0, 0}, c.modal ? Vector2i{240, 176} : Vector2i{600, 400});
        other->justification = Justification::center;
        other->vjustification = VJustification::center;
        other->layer = c.layer;
        other->wantsModal = c.modal;
        auto answer = make("answer", {80, 70}, {80, 30}, other);
        for (const auto& w : c.openedFirst ? std::vector<std::shared_ptr<Probe>>{other, standing}
                                           : std::vector<std::shared_ptr<Probe>>{standing, other})
            manager.addWindow(false, w, WindowScope::session());
        manager.update(0.0f);
        manager.update(0.0f);

        EXPECT_EQ(manager.root()->getChildren().back(), standing) << "in front of all";
        const Vector2i at = middle(*quit);
        std::shared_ptr<Window> hit;
        manager.root()->hitTest(at, hit);
        EXPECT_EQ(hit, quit);
        guard.cursor().setPosition({screen.left + at.x, screen.top + at.y});
        manager.handleInput({InputEvent::mouseMove, 0, 0, 0});
        take();
        manager.handleInput({InputEvent::leftDown, 0, 0, 0});
        EXPECT_THAT(take(), ElementsAre("quit: down"));
        if (c.modal) {
            EXPECT_FALSE(meet(other->absoluteRect, standing->absoluteRect))
                << other->absoluteRect.top << " / " << standing->absoluteRect.top;
            hit.reset();
            manager.root()->hitTest(middle(*answer), hit);
            EXPECT_EQ(hit, answer) << "the question's answer is in sight";
        }
    }
}

// A window the modal window did not open and would cover goes behind it, but beside it on the
// screen, where what it says is read; from however it is placed (centred, by its anchors, by its
// position), and it stays there when the screen is laid out again. One that lets clicks through
// (the bars and texts over the map), or one too large to stand clear anywhere, stays put.
TEST_F(WindowManagerTest, AWindowHeldBehindTheModalWindowStandsClearOfItWhereItFits)
{
    const auto centred = [](Window& w) {
        w.justification = Justification::center;
        w.vjustification = VJustification::center;
    };
    struct Case {
        const char* name;
        std::function<void(Window&)> place;
        Vector2i size;
        bool clickThrough;
        bool moves;
    };
    const Case cases[] = {
        {"centred", centred, {360, 150}, false, true},
        {"anchored to the top left", [](Window& w) { w.left = 300; w.top = 260; }, {360, 150}, false, true},
        {"anchored to the bottom right", [](Window& w) { w.right = 250; w.bottom = 230; }, {360, 150}, false, true},
        {"placed by its position", [](Window& w) { w.position = {300, 260}; }, {360, 150}, false, true},
        {"letting clicks through", centred, {360, 150}, true, false},
        {"too large to stand clear", centred, {600, 400}, false, false},
    };
    const auto meet = [](const platform::Rect& a, const platform::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowManager manager;
        manager.setScreenRect(screen);
        auto menu = make("menu", {0, 0}, {240, 176});
        centred(*menu);
        menu->layer = WindowLayer::dialog;
        menu->wantsModal = true;
        manager.addWindow(false, menu, WindowScope::session());
        auto said = make("said", {0, 0}, c.size);
        c.place(*said);
        said->layer = WindowLayer::dialog;
        said->clickThrough = c.clickThrough;
        manager.addWindow(false, said, WindowScope::session());
        manager.update(0.0f);
        const platform::Rect& m = menu->absoluteRect;
        ASSERT_EQ(m.left, 280);
        const platform::Rect placed = said->absoluteRect;
        EXPECT_EQ(manager.root()->getChildren().back(), menu) << "the menu stays in front";
        EXPECT_EQ(manager.modalStack().back(), menu);
        EXPECT_NE(meet(placed, m), c.moves) << placed.left << ", " << placed.top;
        EXPECT_TRUE(placed.left >= 0 && placed.top >= 0 && placed.right <= 800 && placed.bottom <= 600);
        manager.setScreenRect(screen);
        manager.update(0.0f);
        EXPECT_EQ(said->absoluteRect, placed) << "laid out again where it was";
    }
}

// What the modal window opens itself goes in front of it: from its keys, its clicks, its posted
// events, a reply told to it, or a window it opened in turn.
TEST_F(WindowManagerTest, AWindowTheModalWindowOpenedGoesInFrontOfIt)
{
    auto question = make("question", {300, 250}, {200, 100});
    auto ok = make("ok", {10, 10}, {80, 30}, question);
    question->layer = WindowLayer::dialog;
    question->wantsModal = true;
    windows.addWindow(false, question, WindowScope::session());
    std::vector<std::shared_ptr<Window>> opened;
    // Small and aside, so that the question's button stays under the pointer for the next one.
    const auto open = [&](const std::string& name, bool modal) {
        auto box = make(name, {700, 10 + 30 * static_cast<int>(opened.size())}, {20, 20});
        box->layer = WindowLayer::dialog;
        box->wantsModal = modal;
        windows.addWindow(false, box, WindowScope::session());
        opened.push_back(box);
        return box;
    };

    question->onKey = [&] { open("from a key", false); };
    key(28);
    ok->onDown = [&] { open("from a click", false); };
    moveTo(350, 275);
    press();
    question->onEvent = [&](const std::string& event) {
        if (event == "later")
            open("from a posted event", false);
    };
    question->postEvent("later");
    windows.update(0.0f);
    ASSERT_EQ(opened.size(), 3u);
    {
        const TesseraReceiver::Telling reply(question);
        open("from a reply", false);
    }
    std::shared_ptr<Probe> second;
    {
        const TesseraReceiver::Telling reply(opened.front());
        second = open("from what it opened", true);
    }
    EXPECT_EQ(windows.root()->getChildren().back(), second);
    EXPECT_EQ(windows.modalStack().back(), second) << "the question it asks is the modal one now";
    for (const auto& window : opened)
        EXPECT_NE(std::find(windows.root()->getChildren().begin(), windows.root()->getChildren().end(), window),
            windows.root()->getChildren().end());
    const auto& children = windows.root()->getChildren();
    EXPECT_EQ(children.front(), question) << "all of them over the question";
}

TEST_F(WindowManagerTest, AClickThatAsksForFocusAndCaptureGetsBoth)
{
    auto field = make("field", {0, 0}, {100, 20});
    field->takesFocus = true;
    field->captures = true;
    windows.addWindow(false, field, WindowScope::session());
    moveTo(5, 5);
    EXPECT_TRUE(press());
    EXPECT_TRUE(press());
    EXPECT_EQ(windows.focus(), field);
    EXPECT_THAT(windows.captured(), ElementsAre(field)) << "captured once";

    // A press on no window is not consumed without a modal window.
    moveTo(500, 500);
    EXPECT_FALSE(press());
    EXPECT_FALSE(release());
}

TEST_F(WindowManagerTest, UpdateLetsGoOfWindowsThatWentAway)
{
    auto over = make("over", {0, 0}, {100, 100});
    auto focused = make("focused", {200, 0}, {100, 100});
    auto modal = make("modal", {400, 0}, {100, 100});
    focused->wantsFocus = true;
    modal->wantsModal = true;
    over->inReach = true; // so that "over" stays reachable
    for (const auto& w : {over, focused, modal})
        windows.addWindow(false, w, WindowScope::session());
    moveTo(50, 50);
    ASSERT_EQ(windows.mouseOver(), over);
    take();

    // A removed mouse-over window gets its mouseOff; removed focus and modal windows are let go.
    over->markRemoved();
    focused->markRemoved();
    modal->markRemoved();
    windows.update(0.0f);
    EXPECT_EQ(windows.mouseOver(), nullptr);
    EXPECT_EQ(windows.focus(), nullptr);
    EXPECT_THAT(windows.modalStack(), IsEmpty());
    EXPECT_THAT(take(), testing::IsSupersetOf({"over: event mouseOff", "focused: unfocus"}));
    EXPECT_THAT(windows.root()->getChildren(), IsEmpty()) << "the tree dropped them";

    // A focus window that is hidden, or that no longer has the focus, is let go as well.
    for (const bool hide : {true, false}) {
        auto field = make("field", {0, 0}, {10, 10});
        field->wantsFocus = true;
        windows.addWindow(false, field, WindowScope::session());
        ASSERT_EQ(windows.focus(), field);
        if (hide)
            field->show = false;
        else
            field->focused = false;
        windows.update(0.0f);
        EXPECT_EQ(windows.focus(), nullptr) << hide;
    }
}

TEST_F(WindowManagerTest, InputBeforeTheNextUpdateReachesNoWindowTheTreeLetGoOf)
{
    // A dialog with a focused field and a dragged bar closes itself; its close ends during the
    // update, after the manager let go of what went away, so the next input comes first.
    auto dialog = make("dialog", {0, 0}, {300, 300});
    auto field = make("field", {0, 0}, {100, 20}, dialog);
    auto bar = make("bar", {0, 100}, {100, 20}, dialog);
    field->wantsFocus = true;
    field->takesKeys = true;
    bar->captures = true;
    bar->movesWanted = 100;
    windows.addWindow(false, dialog, WindowScope::session());
    moveTo(50, 110);
    press();
    ASSERT_EQ(windows.focus(), field);
    ASSERT_THAT(windows.captured(), ElementsAre(bar));
    dialog->close();
    windows.update(0.0f);
    ASSERT_THAT(windows.root()->getChildren(), IsEmpty()) << "the tree dropped the dialog";
    EXPECT_EQ(dialog->getParent(), nullptr) << "the root let go of it";
    take();

    EXPECT_FALSE(key(1));
    EXPECT_FALSE(key(1, false));
    moveTo(60, 120);
    EXPECT_FALSE(release());
    EXPECT_THAT(take(), ElementsAre("field: unfocus")) << "the field lost the focus and heard no key";
    EXPECT_EQ(windows.focus(), nullptr);
    windows.update(0.0f);
    EXPECT_THAT(windows.captured(), IsEmpty());
}

TEST_F(WindowManagerTest, APressUnderAPointerThatRestedWhileTheTreeChangedReachesTheWindowShownThere)
{
    // A button hidden and shown again under a pointer that has not moved (a turn's order menu
    // through the playback), over a window beneath it.
    auto button = make("button", {0, 0}, {100, 100});
    auto beneath = make("beneath", {0, 0}, {200, 200});
    for (const auto& w : {beneath, button})
        windows.addWindow(false, w, WindowScope::session());
    moveTo(50, 50);
    ASSERT_EQ(windows.mouseOver(), button);

    button->show = false;
    take();
    EXPECT_TRUE(press()) << "the window now under the pointer takes it";
    EXPECT_EQ(windows.mouseOver(), beneath);
    EXPECT_THAT(take(), testing::Contains("beneath: down"));
    release();

    button->show = true;
    take();
    EXPECT_TRUE(press());
    EXPECT_EQ(windows.mouseOver(), button);
    EXPECT_THAT(take(), testing::Contains("button: down"));
    release();
}

TEST_F(WindowManagerTest, OneRemovedCapturedWindowIsLetGoPerFrame)
{
    auto a = make("a", {0, 0}, {100, 100});
    auto b = make("b", {200, 0}, {100, 100});
    for (const auto& w : {a, b}) {
        w->captures = true;
        w->movesWanted = 100;
        windows.addWindow(false, w, WindowScope::session());
    }
    moveTo(50, 50);
    press();
    moveTo(250, 50);
    press();
    ASSERT_EQ(windows.captured().size(), 2u);

    a->markRemoved();
    b->markRemoved();
    windows.update(0.0f);
    EXPECT_THAT(windows.captured(), ElementsAre(b));
    windows.update(0.0f);
    EXPECT_THAT(windows.captured(), IsEmpty());
}

TEST_F(WindowManagerTest, ARootThatMarksItselfRemovedIsReportedAndStays)
{
    const auto root = windows.root();
    auto child = make("child", {0, 0}, {10, 10});
    windows.addWindow(false, child, WindowScope::session());
    // Reached from a window under it: the manager hands the root out read-only.
    child->getParent()->removed = true;
    windows.update(0.0f);
    EXPECT_EQ(windows.root(), root);
    ASSERT_EQ(guard.messageBox().shown().size(), 1u);
    EXPECT_NE(guard.messageBox().shown()[0].text.find("root window being removed"), std::string::npos);

    // The tree keeps working.
    take();
    windows.update(0.0f);
    EXPECT_THAT(*log, testing::Contains("child: update"));
    EXPECT_EQ(guard.messageBox().shown().size(), 1u);
}

// The root's children are linked by the manager alone, each with the scope it is added with. The
// root is handed out read-only and nobody else can make one or link through it, which the compiler
// checks; reached from a window under it, the root refuses a window's own addChild, and says so.
template <class Manager>
concept LinksThroughTheHandedOutRoot = requires(Manager& manager, std::shared_ptr<Window> window) {
    manager.root()->addChild(true, window);
};
template <class Root>
concept LinksAsTheManagerDoes = requires(Root& root, std::shared_ptr<Window> window) { root.link(true, window); };
static_assert(!LinksThroughTheHandedOutRoot<WindowManager>, "the root is handed out read-only");
static_assert(!LinksAsTheManagerDoes<RootWindow>, "only the manager links through the root");
static_assert(!std::is_default_constructible_v<RootWindow> && !std::is_copy_constructible_v<RootWindow> &&
                  std::is_final_v<RootWindow>,
    "only the manager makes a root");

TEST_F(WindowManagerTest, NoWindowIsLinkedUnderTheRootButByTheManagerWithItsScope)
{
    auto panel = make("panel", {0, 0}, {100, 60});
    windows.addWindow(false, panel, WindowScope::game());
    Window& root = *panel->getParent();
    ASSERT_EQ(&root, windows.root().get());

    auto stray = make("stray", {0, 0}, {10, 10});
    root.addChild(true, stray);
    root.addChild(false, stray);
    EXPECT_EQ(stray->getParent(), nullptr);
    EXPECT_THAT(windows.root()->getChildren(), ElementsAre(panel));
    EXPECT_FALSE(windows.scopeOf(*stray).has_value());
    EXPECT_NE(trace().find("window stray not linked: a top-level window is linked by the window manager, with its scope"),
        std::string::npos) << trace();
    windows.update(0.0f);
    EXPECT_THAT(*log, testing::Not(testing::Contains("stray: update"))) << "not in the tree";

    // Through the manager it is linked, with its scope; under any other window, as before.
    windows.addWindow(true, stray, WindowScope::session());
    EXPECT_EQ(stray->getParent(), &root);
    EXPECT_EQ(windows.scopeOf(*stray), WindowScope::session());
    auto field = make("field", {0, 0}, {10, 10}, panel);
    EXPECT_EQ(field->getParent(), panel.get());
}

TEST_F(WindowManagerTest, AddingAWindowLinksLaysOutFocusesAndFindsTheMouse)
{
    moveTo(790, 590);
    auto panel = make("panel", {0, 0}, {100, 60});
    panel->right = 0;
    panel->bottom = 0;
    auto field = make("field", {10, 10}, {20, 10}, panel);
    field->wantsFocus = true;
    windows.addWindow(false, panel, WindowScope::session());

    EXPECT_EQ(panel->getParent(), windows.root().get());
    EXPECT_EQ(panel->position, (Vector2i{700, 540})) << "anchored to the bottom right";
    EXPECT_EQ(panel->absoluteRect, (platform::Rect{700, 540, 800, 600}));
    EXPECT_EQ(windows.focus(), field) << "the first descendant that wants the focus";
    EXPECT_EQ(windows.mouseOver(), panel) << "found under the cursor without a movement";

    // A second add does not link it twice.
    windows.addWindow(true, panel, WindowScope::session());
    EXPECT_EQ(windows.root()->getChildren().size(), 1u);

    // The screen grows: the root follows and the panel keeps to its corner.
    windows.setScreenRect({0, 0, 1024, 768});
    EXPECT_EQ(ScreenRect::instance()->rect(), (platform::Rect{0, 0, 1024, 768}));
    EXPECT_EQ(windows.root()->size, (Vector2i{1024, 768}));
    EXPECT_EQ(panel->absoluteRect, (platform::Rect{924, 708, 1024, 768}));
    EXPECT_EQ(field->absoluteRect, (platform::Rect{934, 718, 954, 728}));
}

// Each top-level window keeps the scope it was added with, and its descendants answer with it; the
// holder hears of a window when it is linked, and again only when it is added with another scope.
TEST_F(WindowManagerTest, AWindowKeepsTheScopeItWasAddedWithAndTheHolderHearsOfIt)
{
    std::vector<std::pair<std::string, WindowScope>> told;
    windows.windowOpened = [&](const std::shared_ptr<Window>& window, const WindowScope& scope) {
        told.emplace_back(window->name, scope);
    };
    auto session = make("session", {0, 0}, {10, 10});
    auto game = make("game", {0, 0}, {10, 10});
    auto turn = make("turn", {0, 0}, {10, 10});
    auto button = make("button", {0, 0}, {5, 5}, turn);
    auto loose = make("loose", {0, 0}, {10, 10});
    windows.addWindow(false, session, WindowScope::session());
    windows.addWindow(false, game, WindowScope::game());
    windows.addWindow(true, turn, WindowScope::turn(3));

    const struct {
        const Window& window;
        std::optional<WindowScope> scope;
    } cases[] = {{*session, WindowScope::session()}, {*game, WindowScope::game()}, {*turn, WindowScope::turn(3)},
        {*button, WindowScope::turn(3)}, {*loose, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(windows.scopeOf(c.window), c.scope) << c.window.name;
    EXPECT_NE(WindowScope::turn(3), WindowScope::turn(4));
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2], std::make_pair(std::string("turn"), WindowScope::turn(3)));

    // Added again: nothing new with the same scope, the new scope told with another.
    windows.addWindow(false, game, WindowScope::game());
    EXPECT_EQ(told.size(), 3u);
    windows.addWindow(false, game, WindowScope::turn(5));
    ASSERT_EQ(told.size(), 4u);
    EXPECT_EQ(told[3], std::make_pair(std::string("game"), WindowScope::turn(5)));
    EXPECT_EQ(windows.scopeOf(*game), WindowScope::turn(5));

    // Gone from the tree, a window has no scope; linked again, it has the new one and is told.
    session->markRemoved();
    windows.update(0.0f);
    EXPECT_EQ(windows.scopeOf(*session), std::nullopt);
    windows.addWindow(false, session, WindowScope::game());
    EXPECT_EQ(windows.scopeOf(*session), WindowScope::game());
    ASSERT_EQ(told.size(), 5u);
    EXPECT_EQ(told[4], std::make_pair(std::string("session"), WindowScope::game()));
}

TEST_F(WindowManagerTest, AWindowAddedAwayFromTheCursorLeavesTheMouseOverToTheNextFrameOrInput)
{
    // "under" is under the cursor; then it is hidden behind the manager's back, so only a whole-
    // tree hit test notices. Adding a window elsewhere does not run one; the next frame, or the
    // next input, does, before anything else.
    struct Case {
        const char* what;
        std::function<void()> next;
    };
    const Case cases[] = {
        {"frame", [&] { windows.update(0.0f); }},
        {"press", [&] { EXPECT_FALSE(press()); }},
        {"key", [&] { EXPECT_FALSE(key(7)); }},
        {"movement", [&] { moveTo(50, 50); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto under = make("under", {0, 0}, {100, 100});
        windows.addWindow(false, under, WindowScope::session());
        moveTo(50, 50);
        ASSERT_EQ(windows.mouseOver(), under);
        under->show = false;
        take();

        for (const bool shown : {true, false}) {
            auto away = make(shown ? "away" : "closed", {400, 400}, {50, 50});
            away->show = shown;
            windows.addWindow(false, away, WindowScope::session());
        }
        EXPECT_EQ(windows.mouseOver(), under) << "no hit test yet";
        EXPECT_THAT(take(), IsEmpty());
        c.next();
        EXPECT_EQ(windows.mouseOver(), nullptr);
        std::vector<std::string> seen;
        for (const auto& line : take())
            if (line.starts_with("under: event") || line.starts_with("under: mouseOff"))
                seen.push_back(line);
        EXPECT_THAT(seen, ElementsAre("under: event mouseOff", "under: mouseOffStart"));

        const std::list<std::shared_ptr<Window>> open = windows.root()->getChildren();
        for (const auto& window : open)
            window->markRemoved();
        windows.update(0.0f);
        take();
    }

    // A window added under the cursor, even one closing, is found at once, as is a modal one
    // anywhere (it takes the mouse-over from the windows outside it).
    auto closing = make("closing", {0, 0}, {100, 100});
    closing->setShown(false, false);
    windows.addWindow(false, closing, WindowScope::session());
    EXPECT_EQ(windows.mouseOver(), closing);
    auto modal = make("modal", {400, 400}, {50, 50});
    modal->wantsModal = true;
    windows.addWindow(false, modal, WindowScope::session());
    EXPECT_EQ(windows.mouseOver(), nullptr);
}

TEST_F(WindowManagerTest, RenderDrawsTheTreeOrOnlyTheOverlayWhileTheInterfaceIsHidden)
{
    auto panel = make("panel", {10, 20}, {100, 50});
    auto overlay = make("fps", {0, 0}, {40, 10});
    auto panelVisual = std::make_shared<RecordingVisual>();
    auto overlayVisual = std::make_shared<RecordingVisual>();
    panel->setVisual(panelVisual);
    overlay->setVisual(overlayVisual);
    windows.addWindow(false, panel, WindowScope::session());
    windows.setOverlayWindow(overlay, WindowScope::session());
    EXPECT_EQ(windows.root()->getChildren().front(), overlay) << "added at the front";

    RenderContext context;
    context.time = 3.0f;
    windows.render(context);
    ASSERT_EQ(panelVisual->draws.size(), 1u);
    EXPECT_EQ(overlayVisual->draws.size(), 1u);
    const Vector2 corner = panelVisual->draws[0].transform.transformPoint({-0.5f, -0.5f});
    EXPECT_FLOAT_EQ(corner.x, 10.0f);
    EXPECT_FLOAT_EQ(corner.y, 20.0f);
    EXPECT_FLOAT_EQ(panelVisual->draws[0].time, 3.0f);

    windows.uiVisible = false;
    windows.render(context);
    EXPECT_EQ(panelVisual->draws.size(), 1u);
    EXPECT_EQ(overlayVisual->draws.size(), 2u);
}

TEST_F(WindowManagerTest, TheInputHandlerAnswersWhatTheManagerAnswers)
{
    // The handler speaks to the manager of the game: a window of its own under the cursor.
    WindowManager& game = *WindowManager::instance();
    game.setScreenRect(screen);
    auto button = make("button", {0, 0}, {100, 100});
    game.addWindow(false, button, WindowScope::session());
    guard.cursor().setPosition({screen.left + 50, screen.top + 50});

    RecordingStack recording;
    auto handler = std::make_shared<WindowManagerInputHandler>();
    EXPECT_EQ(handler->name(), "WindowManagerInput");
    recording.stack.fixedHandlers.push_back(handler);
    recording.stack.dispatch({InputEvent::mouseMove, 1, 1, 0});
    recording.stack.dispatch({InputEvent::leftDown, 0, 0, 0});
    button->takesClick = false;
    recording.stack.dispatch({InputEvent::leftDown, 0, 0, 0});
    std::vector<int32_t> seen;
    for (const auto& e : recording.takeEvents())
        seen.push_back(e.type);
    EXPECT_THAT(seen, ElementsAre(InputEvent::mouseMove, InputEvent::leftDown)) << "the taken click stops there";
    EXPECT_THAT(take(), testing::Contains("button: down"));

    button->markRemoved();
    game.update(0.0f);
    game.update(0.0f);
    EXPECT_THAT(game.root()->getChildren(), IsEmpty());
}

// --- device objects and cursors ---

std::vector<uint32_t> filled(uint32_t colour)
{
    return std::vector<uint32_t>(16 * 16, colour);
}

class WindowManagerCursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(graphics.start());
        TextureLibrary::instance()->releaseAll();
        data.write("cursors/cursor_base.bmp", encodeImage(ImageFormat::Bmp, 16, 16, filled(0xffffffff)));
        data.write("cursors/cursormove.bmp", encodeImage(ImageFormat::Bmp, 16, 16, filled(0xff00ff00)));
    }
    void TearDown() override { TextureLibrary::instance()->releaseAll(); }

    platform::HeadlessCursor& system() { return graphics.guard.cursor(); }

    GraphicsTestDevice graphics;
    DataFolder data;
};

TEST_F(WindowManagerCursorTest, DeviceObjectsAreTheBaseCursorAndTheUnitQuad)
{
    WindowManager windows;
    EXPECT_TRUE(windows.createDeviceObjects());
    ASSERT_EQ(windows.cursors().size(), 1u);
    EXPECT_EQ(windows.cursors()[0].cursor(), "cursor_base.bmp");
    EXPECT_EQ(system().imagePixels(), filled(0xffffffff));
    EXPECT_EQ(system().hotSpot(), (platform::Point{0, 0}));

    const auto& quad = windows.quad();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->elementCount(), 4);
    EXPECT_EQ(quad->declaration().elements(),
              (std::vector<VertexElement>{{platform::DeclType::Float3, platform::DeclUsage::Position},
                                          {platform::DeclType::Float2, platform::DeclUsage::TexCoord},
                                          {platform::DeclType::Float4, platform::DeclUsage::Color}}));
    const float expected[4][9] = {
        {-0.5f, 0.5f, 0, 0, 1, 0.5f, 0, 0.5f, 1},
        {-0.5f, -0.5f, 0, 0, 0, 0.5f, 0, 0.5f, 1},
        {0.5f, -0.5f, 0, 1, 0, 0.5f, 0, 0.5f, 1},
        {0.5f, 0.5f, 0, 1, 1, 0.5f, 0, 0.5f, 1},
    };
    float read[4][9] = {};
    const void* vertices = quad->lock(true);
    ASSERT_NE(vertices, nullptr);
    std::memcpy(read, vertices, sizeof read);
    quad->unlock();
    for (int v = 0; v < 4; ++v)
        for (int f = 0; f < 9; ++f)
            EXPECT_EQ(read[v][f], expected[v][f]) << "vertex " << v << " value " << f;

    // Visuals made by code share the quad.
    RecordingVisual visual;
    windows.setVisualQuad(visual);
    EXPECT_EQ(visual.vertexBuffer, quad);
}

TEST_F(WindowManagerCursorTest, TheCursorStackAppliesItsTopAndNeverLosesTheBase)
{
    WindowManager windows;
    // Nothing to apply before the base cursor is there.
    windows.reapplyCursor();
    EXPECT_EQ(system().imageRequests(), 0);

    ASSERT_TRUE(windows.createDeviceObjects());
    Cursor2D move;
    ASSERT_TRUE(move.load("cursormove.bmp", 15, 15));
    windows.pushCursor(move);
    move.load("cursor_base.bmp", 1, 1); // the stack holds a copy
    EXPECT_EQ(system().imagePixels(), filled(0xff00ff00));
    EXPECT_EQ(system().hotSpot(), (platform::Point{15, 15}));
    EXPECT_EQ(windows.cursors().size(), 2u);

    // A device reset applies the top again.
    const int before = system().imageRequests();
    VolatileManager::instance()->deviceLost();
    VolatileManager::instance()->deviceReset();
    EXPECT_EQ(system().imageRequests(), before + 1);
    EXPECT_EQ(system().imagePixels(), filled(0xff00ff00));

    windows.popCursor();
    EXPECT_EQ(system().imagePixels(), filled(0xffffffff));
    EXPECT_EQ(system().hotSpot(), (platform::Point{0, 0}));

    // One pop too many is ignored: the base cursor stays and is not applied again.
    const int requests = system().imageRequests();
    windows.popCursor();
    EXPECT_EQ(windows.cursors().size(), 1u);
    EXPECT_EQ(system().imageRequests(), requests);
    EXPECT_NE(graphics.trace().find("the base cursor stays"), std::string::npos) << graphics.trace();
}

} // namespace
