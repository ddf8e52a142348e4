#pragma once

#include "app/game/HeldWindows.h"
#include "brask/Singleton.h"
#include "ui/WindowScope.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vx {

class Window;

// The windows of the open game and of its turn: every top-level window is opened with its scope
// (WindowScope), and the window manager tells this holder of each (windowOpened). A game's window
// closes when the game ends, a turn's window when its turn ends, and an answer made through
// answer() acts only while what it was asked in still lasts, so that nothing reaches the next turn
// or another game. The flow says when a turn or the game ends, and which turn a load brings.
//
// A game's window opened while no game is on screen, or a turn's window opened while its turn is
// not the one edited, closes at once: what it is about is already over.
class GameWindows : public Singleton<GameWindows> {
public:
    enum class Until { turnEnds, gameEnds };

    // The scope of a window about the turn on screen now.
    static WindowScope thisTurn();
    // The answer, made to act only while the turn or game it was asked in lasts.
    std::function<void()> answer(Until until, std::function<void()> act) const;

    // A top-level window was linked into the window tree with its scope (or added again with
    // another): the game's and the turn's are held until they end; the others are left alone.
    void windowOpened(const std::shared_ptr<Window>& window, const WindowScope& scope);
    // A game is on screen: from its joining or watching until it is left (its game-over window
    // included).
    static bool gameOnScreen();
    // A game is on screen and this is its turn (being edited, played back or processed): a window
    // about it goes when the next is loaded, if not before.
    static bool turnOnScreen(int32_t number);

    // Turn editing (or the deck page) is over: the turn's windows close.
    void turnEnded();
    // The state of a turn is being loaded: the windows of every other turn close, as that turn
    // ended while the client was not told (a lost connection, a push missed).
    void turnLoaded(int32_t number);
    // The game ended for this client (GameApp::gameEnded: its game-over window, leaving it, another
    // game, the connection lost): every window of the game and of its turns closes.
    void gameEnded();

    // The game's and turns' windows still open.
    size_t openCount() const;

private:
    HeldWindows held_;
    uint64_t turns_ = 0;
    uint64_t games_ = 0;
    // The turn the last load brought; 0 before any in this game.
    int32_t loadedTurn_ = 0;
};

} // namespace vx
