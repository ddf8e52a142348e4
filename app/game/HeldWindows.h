#pragma once

#include "ui/WindowScope.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace vx {

class Window;

// Top-level windows held with their scopes until what they belong to ends: the list the session's
// and the game's holders keep. It holds them weakly, forgets those that went by themselves, and
// closes a menu page the menus' way (from the top, with the pages over it) and any other window
// by its own close.
class HeldWindows {
public:
    // Held with the scope, in place of an earlier holding of the same window.
    void hold(const std::shared_ptr<Window>& window, const WindowScope& scope);
    // No longer held (added again under a scope this holder does not keep).
    void release(const std::shared_ptr<Window>& window);
    // Closes the held windows the test picks, taking the list first: closing runs their own code,
    // which may open others. With pagesFirst, the menu pages among them are told first that they
    // go (onHidden), so that the windows a page owns close its way, keeping what they hold.
    void closeWhere(const std::function<bool(const WindowScope&)>& ending, bool pagesFirst = false);
    // The held windows still open.
    size_t openCount() const;

    // Closes a top-level window now, or a menu page at the menus' next update.
    static void close(Window& window);

private:
    struct Held {
        std::weak_ptr<Window> window;
        WindowScope scope;
    };
    // Drops the windows that went by themselves.
    void forgetClosed();

    std::vector<Held> held_;
};

} // namespace vx
