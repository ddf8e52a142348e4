#pragma once

#include <cstdint>

namespace vx {

// What a top-level window belongs to, named by whoever opens it: the program (the root screen,
// its backgrounds, the login page: they outlive every player's session), the session of the
// logged-in player (it outlives any game), the game shown, or one turn of it (by its number). The
// toolkit only carries it; the holders the window manager tells (the session's windows, the game's
// windows) close the window when what it belongs to ends. There is no default: every opening says
// which it is.
class WindowScope {
public:
    enum class Kind { program, session, game, turn };

    static WindowScope program() { return WindowScope(Kind::program, 0); }
    static WindowScope session() { return WindowScope(Kind::session, 0); }
    static WindowScope game() { return WindowScope(Kind::game, 0); }
    static WindowScope turn(int32_t number) { return WindowScope(Kind::turn, number); }

    Kind kind() const { return kind_; }
    // The turn's number; 0 for the program, the session and the game.
    int32_t turnNumber() const { return turn_; }

    bool operator==(const WindowScope&) const = default;

private:
    WindowScope(Kind kind, int32_t turn) : kind_(kind), turn_(turn) {}

    Kind kind_;
    int32_t turn_;
};

} // namespace vx
