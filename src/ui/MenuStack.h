#pragma once

#include "brask/Singleton.h"
#include "ui/MenuBase.h"
#include "ui/WindowScope.h"

#include <cstdint>
#include <deque>
#include <memory>

namespace vx {

class WindowManager;

// The client's full-screen pages, one shown at a time: pushing a page closes the one on top (it
// stays underneath, hidden, and in the window tree) and opens the new one; popping closes the top
// page for good and opens the one underneath again. Main thread only.
class MenuStack : public Singleton<MenuStack> {
public:
    // The game uses instance(), whose pages go to the window manager's instance(); tests may make
    // their own stack over their own manager.
    MenuStack();
    explicit MenuStack(WindowManager& windows);

    // Shows a page on top at once, added to the window tree with the scope.
    void push(const std::shared_ptr<MenuBase>& page, const WindowScope& scope);
    // Once a frame: carries out the top page's push or pop request.
    void update();
    // Carries out a pending request of the top page, then asks that the page now on top be popped
    // at the next update.
    void requestPop();
    // Asks that the page and every page above it be popped together at the next update (a game's
    // page with whatever the game put over it); nothing when the page is not on the stack.
    void requestPopThrough(const std::shared_ptr<MenuBase>& page);
    // Pops the page and every page above it now, the page beneath shown again; nothing when the
    // page is not on the stack. For a page that must be gone before the next is pushed.
    void popThrough(const std::shared_ptr<MenuBase>& page);

    // Forgets every page, leaving their windows to the window tree (the end of a session).
    void clear()
    {
        pages_.clear();
        scopes_.clear();
    }

    // Keeps a strip of this height along the screen's top clear of the pages, for a bar that lies
    // over them: every page, those underneath too, is laid out below it. 0 gives them the whole
    // screen again.
    void keepTopStrip(int32_t height);
    int32_t topStrip() const { return topStrip_; }

    // The bottom page first; the last is shown.
    const std::deque<std::shared_ptr<MenuBase>>& pages() const { return pages_; }

private:
    // Closes the top page without removing it, puts the page on top, shows it and adds it to the
    // window tree with the scope.
    void open(const std::shared_ptr<MenuBase>& page, const WindowScope& scope);
    // Takes the top page off and closes it (a covered one, not shown, leaves the tree at once).
    void popTop(bool shown);

    // Moves the page down (or back up) by the change of the strip since it was last placed.
    void placeBelowStrip(MenuBase& page) const;

    WindowManager& windows_;
    std::deque<std::shared_ptr<MenuBase>> pages_;
    // Each page's scope, as it was pushed: a page a page asks for belongs to what the asking page
    // belongs to.
    std::deque<WindowScope> scopes_;
    int32_t topStrip_ = 0;
};

} // namespace vx
