#pragma once

#include "app/game/HeldWindows.h"
#include "brask/Singleton.h"
#include "ui/WindowScope.h"

#include <cstddef>
#include <memory>

namespace vx {

class Window;

// The windows of the logged-in player's session, as GameWindows holds the game's and its turns':
// every top-level window opened with WindowScope::session() (the reconnection dialog, the paid
// calls' boxes, prizes, statistics, options, web pages, server messages, the home page and its
// task bar) is held here from its opening, and closes when the session ends: the player logs off,
// another player logs in, or the session is lost for good (the reconnection gives up). Nothing
// else needs to remember to close them. The program's windows (the root screen, the login page)
// are not the session's.
class SessionWindows : public Singleton<SessionWindows> {
public:
    // A top-level window was linked into the window tree with its scope (or added again with
    // another): the session's are held until it ends; the others are left alone.
    void windowOpened(const std::shared_ptr<Window>& window, const WindowScope& scope);
    // The session ended (how: for the trace): every window of it closes, a page of the menus at
    // their next update.
    void sessionEnded(const char* how);
    // The session's windows still open.
    size_t openCount() const { return held_.openCount(); }

private:
    HeldWindows held_;
};

} // namespace vx
