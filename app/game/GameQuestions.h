#pragma once

#include "brask/Singleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vx {

class Window;

// The windows of the open game (its scope): each closes when what it belongs to ends, and an
// answer made through answer() acts only while that still lasts, so that nothing reaches the next
// turn or another game. The flow says when a turn or the game ends.
//
// Every top-level window that opens while a game is on screen joins the game by itself
// (windowOpened, which the window manager calls for each window it links): a question, the undo
// dialog, the deck page and its selector, a box, whatever opens later. Left out are only the
// windows with nothing to press (health bars, rising texts), the windows opened once the game is
// over (the game-over window and what it opens are the game's end itself), and those opened
// under an Outside guard: the session's own windows, which outlive any game (the reconnection
// dialog, the server's messages, the task bar's chats, the game's own page under the menus).
// A window that belongs to the turn rather than the whole game (a question about the turn, the
// undo dialog) says so with ask(..., turnEnds).
class GameQuestions : public Singleton<GameQuestions> {
public:
    enum class Until { turnEnds, gameEnds };

    // While one lives, the windows opened are not the game's.
    class Outside {
    public:
        Outside() { ++GameQuestions::instance()->outside_; }
        ~Outside() { --GameQuestions::instance()->outside_; }
        Outside(const Outside&) = delete;
        Outside& operator=(const Outside&) = delete;
    };

    // Closes the window when its turn or game ends (at once if it is not open any more). A window
    // that already belongs to the game is moved to what it is asked with.
    void ask(const std::shared_ptr<Window>& question, Until until);
    // The answer, made to act only while the turn or game it was asked in lasts.
    std::function<void()> answer(Until until, std::function<void()> act) const;

    // A top-level window was linked into the window tree: while a game is on screen it joins the
    // game (see the class comment).
    void windowOpened(const std::shared_ptr<Window>& window);
    // A game is on screen: from its joining or watching until it is over or left.
    static bool gameOnScreen();

    // Turn editing (or the deck page) is over: the turn's windows close.
    void turnEnded();
    // The game ended for this client (GameApp::gameEnded: its game-over window, leaving it, another
    // game, the connection lost): every window of the game closes.
    void gameEnded();

    size_t openCount() const;

private:
    struct Asked {
        std::weak_ptr<Window> question;
        Until until;
    };
    void closeAsked(bool gameToo);
    // Drops the windows that went by themselves.
    void forgetClosed();

    std::vector<Asked> asked_;
    uint64_t turns_ = 0;
    uint64_t games_ = 0;
    int outside_ = 0;
};

} // namespace vx
