/*
 * Ties windows and delayed answers to the turn or game they belong to. As a window opens, its
 * scope decides whether it is held, closed as stale or left alone. Counters of turns and games
 * move on when the flow reports an end or a different turn loaded, and answers check them before
 * acting.
 */
#include "app/game/GameWindows.h"

#include "app/game/GameFlowState.h"
#include "brask/Trace.h"
#include "ui/Window.h"
#include "world/services/GameContext.h"

#include <algorithm>

namespace vx {

WindowScope GameWindows::thisTurn()
{
    return WindowScope::turn(GameContext::instance()->turnNumber);
}

std::function<void()> GameWindows::answer(Until until, std::function<void()> act) const
{
    // The counters are copied when the answer is made and compared when it runs. Made at turns_ 4,
    // a turnEnds answer does nothing once turns_ is 5, while a gameEnds answer still acts.
    return [until, turn = turns_, game = games_, act = std::move(act)] {
        const GameWindows& now = *GameWindows::instance();
        if (now.games_ != game || (until == Until::turnEnds && now.turns_ != turn))
            return;
        act();
    };
}

bool GameWindows::gameOnScreen()
{
    const ClientState state = GameFlowState::instance()->clientState;
    return state != ClientState::Start && state != ClientState::Menu;
}

bool GameWindows::turnOnScreen(int32_t number)
{
    return gameOnScreen() && number > 0 && GameContext::instance()->turnNumber == number;
}

void GameWindows::windowOpened(const std::shared_ptr<Window>& window, const WindowScope& scope)
{
    if (!window)
        return;
    switch (scope.kind()) {
    case WindowScope::Kind::program:
    case WindowScope::Kind::session:
        // A window added again may still be held under its earlier scope; unless released, it
        // would close with that turn or game.
        held_.release(window);
        return;
    case WindowScope::Kind::game:
        if (!gameOnScreen()) {
            held_.release(window);
            Trace::print("window %s closed at once: no game is on screen", window->name.c_str());
            HeldWindows::close(*window);
            return;
        }
        break;
    case WindowScope::Kind::turn:
        if (!turnOnScreen(scope.turnNumber())) {
            held_.release(window);
            Trace::print("window %s closed at once: turn %d is not on screen", window->name.c_str(), scope.turnNumber());
            HeldWindows::close(*window);
            return;
        }
        break;
    }
    held_.hold(window, scope);
}

void GameWindows::turnEnded()
{
    ++turns_;
    held_.closeWhere([](const WindowScope& scope) { return scope.kind() == WindowScope::Kind::turn; });
}

void GameWindows::turnLoaded(int32_t number)
{
    // Loading the same turn again does not advance turns_, so the reload itself cancels no
    // answers.
    if (number != loadedTurn_) {
        loadedTurn_ = number;
        ++turns_;
    }
    held_.closeWhere([number](const WindowScope& scope) {
        return scope.kind() == WindowScope::Kind::turn && scope.turnNumber() != number;
    });
}

void GameWindows::gameEnded()
{
    ++turns_;
    ++games_;
    // Reset so that another game's first load counts as a new turn even if its number is the same.
    loadedTurn_ = 0;
    held_.closeWhere([](const WindowScope&) { return true; });
}

size_t GameWindows::openCount() const { return held_.openCount(); }

} // namespace vx
