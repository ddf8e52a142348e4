#pragma once

// The client program played as a player plays it: started by ClientRun as main starts it (its own
// start-up, its packed archive), then driven only by input events (the pointer moved to a window
// found by its path and clicked, keys pressed) with the main loop's passes on the manual clock,
// no real seconds between them. What it reads back is what the player sees: the windows shown,
// their texts, what lies under the pointer.
//
//   ClientRun run;
//   run.begin();
//   ASSERT_TRUE(run.start({"--map", "outpost"}));
//   ClientPlayer player(run, clock);
//   player.showWindow();
//   ASSERT_TRUE(player.passUntil([&] { return player.isShown("outpost"); }));
//   ASSERT_TRUE(player.click("outpost/close")) << player.under();

#include "ClientRun.h"
#include "support/WindowPath.h"
#include "support/CodePoints.h"

#include "ui/EditBox.h"
#include "ui/TextControl.h"
#include "ui/ScreenRect.h"
#include "ui/TextControlDr.h"
#include "platform/ManualClock.h"
#include "platform/Platform.h"
#include "platform/WindowEvent.h"
#include "platform/headless/HeadlessCursor.h"
#include "platform/headless/HeadlessInputSystem.h"
#include "platform/headless/HeadlessWindow.h"

#include <memory>
#include <string>

namespace vx::test {

class ClientPlayer {
public:
    ClientPlayer(ClientRun& run, platform::ManualClock& clock)
        : run_(run)
        , clock_(clock)
    {
    }

    // The window shown and given the focus, as the desktop does when the program starts.
    void showWindow()
    {
        run_.client->showWindow();
        // On the headless backend the test is the desktop; SDL's own window hears its own.
        if (auto* headless = dynamic_cast<platform::HeadlessWindow*>(&platform::Platform::instance().window()))
            headless->pushEvent({platform::WindowEvent::Kind::Activated});
        pass();
    }

    // One pass of the main loop, a frame's time later (or as long as asked, 0 for a pass on the
    // same instant); false once the program ended its loop.
    bool pass() { return pass(frameMicroseconds); }
    bool pass(uint64_t microseconds)
    {
        clock_.advanceUs(microseconds);
        const bool running = run_.client->runPass();
        InputHandlerStack::instance()->processPending();
        return running;
    }
    // The time a pass takes unless it is given one: 0 holds the clock, so that what is timed (a
    // playback, a fading notice) waits while the player acts.
    uint64_t frameMicroseconds = 33000;
    bool passes(int count)
    {
        for (int i = 0; i < count; ++i)
            if (!pass())
                return false;
        return true;
    }
    // Passes until the condition holds; bounded in count (and ClientRun bounds the real time).
    template <class Condition>
    bool passUntil(Condition condition, int maxPasses = 600)
    {
        return run_.passUntil(clock_, condition, maxPasses);
    }

    // --- what the player sees ---

    static std::shared_ptr<Window> find(const std::string& path) { return findWindowByPath(path); }
    template <class T>
    static std::shared_ptr<T> find(const std::string& path)
    {
        return std::dynamic_pointer_cast<T>(find(path));
    }
    // Shown, with every window above it.
    static bool isShown(const std::string& path)
    {
        const auto window = find(path);
        return window && window->isShownInTree();
    }
    // The text of a label or a directly drawn text; empty for anything else.
    static std::string text(const std::string& path)
    {
        const auto window = find(path);
        if (const auto label = std::dynamic_pointer_cast<TextControl>(window))
            return label->text;
        if (const auto direct = std::dynamic_pointer_cast<TextControlDr>(window))
            return direct->text;
        return {};
    }
    // What the window manager has under the pointer, for failure messages.
    static std::string under()
    {
        const auto over = WindowManager::instance()->mouseOver();
        const platform::Point at = cursor().position();
        return "the pointer at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") is over " +
               (over ? over->name + " (" + over->getClassName() + ")" : std::string("no window"));
    }

    // --- input ---

    // Moves the pointer to a point of the desktop (the game's screen starts at ScreenRect's
    // corner), seen in one pass.
    void moveTo(int x, int y)
    {
        if (cursor().position() == platform::Point{x, y})
            return;
        cursor().setPosition({x, y});
        mouse().move(1, 0);
        pass();
    }
    // A click in the middle of the window as the player makes it: the pointer there (where it
    // already rests it does not move), the button down in one pass and up in the next. False when
    // there is no such window, it is not shown, or another lies over its middle.
    bool click(const std::string& path) { return click(find(path)); }
    bool click(const std::shared_ptr<Window>& target)
    {
        if (!target || !target->isShownInTree())
            return false;
        const platform::Rect& r = target->absoluteRect;
        const int x = (r.left + r.right) / 2;
        const int y = (r.top + r.bottom) / 2;
        if (windowAt(x, y) != target)
            return false;
        const platform::Rect& screen = ScreenRect::instance()->rect();
        clickAt(screen.left + x, screen.top + y);
        return true;
    }
    // The window that lies at a point of the game's screen (window coordinates), if any.
    static std::shared_ptr<Window> windowAt(int x, int y)
    {
        std::shared_ptr<Window> hit;
        WindowManager::instance()->root()->hitTest({x, y}, hit);
        return hit;
    }
    // Whether what lies at a point of the game's screen is the window or one of its parts.
    static bool windowOrPartAt(int x, int y, const Window& window)
    {
        for (const Window* w = windowAt(x, y).get(); w; w = w->getParent())
            if (w == &window)
                return true;
        return false;
    }
    // What lies at the middle of the window, for failure messages: its own name, or the window
    // over it, and that one's parents.
    static std::string atMiddleOf(const std::string& path)
    {
        const auto target = find(path);
        if (!target)
            return "no window " + path;
        const platform::Rect& r = target->absoluteRect;
        std::string out;
        for (const Window* w = windowAt((r.left + r.right) / 2, (r.top + r.bottom) / 2).get(); w; w = w->getParent())
            out += (out.empty() ? "" : " in ") + w->name + " (" + w->getClassName() + ")";
        return path + " is under " + (out.empty() ? std::string("nothing") : out);
    }
    // A click of the button (0 left, 1 right) at a point of the desktop, wherever it lands.
    void clickAt(int x, int y, int button = 0)
    {
        moveTo(x, y);
        mouse().setButton(button, true);
        pass();
        mouse().setButton(button, false);
        pass();
    }
    // Types UTF-8 text into the window with the keyboard focus, one character a pass.
    void type(const std::string& utf8)
    {
        for (const char32_t code : codePoints(utf8)) {
            keyboard().type(0, code);
            pass();
        }
    }
    // A click on the edit box, its text selected away and the text typed; false when the click
    // does not land on it.
    bool typeInto(const std::string& path, const std::string& utf8)
    {
        const auto box = find<EditBox>(path);
        if (!box || !click(box))
            return false;
        box->setText("");
        type(utf8);
        return true;
    }
    // Presses and releases a key (a scan code: 28 Enter, 1 Escape), seen in one pass.
    void press(uint8_t scanCode)
    {
        keyboard().press(scanCode);
        keyboard().release(scanCode);
        pass();
    }

    // The scripted devices ClientRun gave the platform.
    static platform::HeadlessInputSystem& input()
    {
        return dynamic_cast<platform::HeadlessInputSystem&>(platform::Platform::instance().inputSystem());
    }
    static platform::HeadlessMouse& mouse() { return input().mouse(); }
    static platform::HeadlessKeyboard& keyboard() { return input().keyboard(); }
    static platform::HeadlessCursor& cursor()
    {
        return dynamic_cast<platform::HeadlessCursor&>(platform::Platform::instance().cursor());
    }

    ClientRun& run() const { return run_; }

private:
    ClientRun& run_;
    platform::ManualClock& clock_;
};

} // namespace vx::test
