#include "app/game/GameWindows.h"

#include "app/game/GameFlowState.h"
#include "brask/Trace.h"
#include "ui/MenuBase.h"
#include "ui/MenuStack.h"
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
    forgetClosed();
    std::erase_if(held_, [&](const Held& h) { return h.window.lock() == window; });
    switch (scope.kind()) {
    case WindowScope::Kind::session:
        return;
    case WindowScope::Kind::game:
        if (!gameOnScreen()) {
            Trace::print("window %s closed at once: no game is on screen", window->name.c_str());
            close(*window);
            return;
        }
        break;
    case WindowScope::Kind::turn:
        if (!turnOnScreen(scope.turnNumber())) {
            Trace::print("window %s closed at once: turn %d is not on screen", window->name.c_str(), scope.turnNumber());
            close(*window);
            return;
        }
        break;
    }
    held_.push_back({window, scope});
}

void GameWindows::turnEnded()
{
    ++turns_;
    closeHeld([](const WindowScope& scope) { return scope.kind() == WindowScope::Kind::turn; });
}

void GameWindows::turnLoaded(int32_t number)
{
    if (number != loadedTurn_) {
        loadedTurn_ = number;
        ++turns_;
    }
    closeHeld([number](const WindowScope& scope) {
        return scope.kind() == WindowScope::Kind::turn && scope.turnNumber() != number;
    });
}

void GameWindows::gameEnded()
{
    ++turns_;
    ++games_;
    loadedTurn_ = 0;
    closeHeld([](const WindowScope&) { return true; });
}

size_t GameWindows::openCount() const
{
    return static_cast<size_t>(std::count_if(held_.begin(), held_.end(), [](const Held& h) {
        const auto window = h.window.lock();
        return window && !window->isRemovedInTree() && !window->removeOnClose;
    }));
}

void GameWindows::forgetClosed()
{
    std::erase_if(held_, [](const Held& h) {
        const auto window = h.window.lock();
        return !window || window->isRemovedInTree();
    });
}

void GameWindows::closeHeld(const std::function<bool(const WindowScope&)>& ending)
{
    std::vector<std::shared_ptr<Window>> closing;
    std::vector<Held> kept;
    for (Held& h : held_) {
        const auto window = h.window.lock();
        if (!window || window->isRemovedInTree())
            continue;
        if (ending(h.scope))
            closing.push_back(window);
        else
            kept.push_back(std::move(h));
    }
    held_ = std::move(kept);
    for (const std::shared_ptr<Window>& window : closing)
        close(*window);
}

void GameWindows::close(Window& window)
{
    if (window.removeOnClose || !window.getParent())
        return;
    // A page of the menus goes the menus' way: from the top, with the pages over it.
    const auto& pages = MenuStack::instance()->pages();
    const auto page = std::find_if(pages.begin(), pages.end(), [&](const auto& p) { return p.get() == &window; });
    if (page != pages.end())
        (*page)->popRequested = true;
    else
        window.close();
}

} // namespace vx
