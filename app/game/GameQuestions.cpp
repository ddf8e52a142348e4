/*
 * Ties windows and answers to the turn or game they belong to. Windows are held weakly in one
 * list, each with the end that closes it; answers are dated by two counters instead. Ending a turn
 * or game raises the counters and then closes the windows concerned, so both go out of date
 * together.
 */
#include "app/game/GameQuestions.h"

#include "app/game/GameFlowState.h"
#include "ui/MenuBase.h"
#include "ui/MenuStack.h"
#include "ui/Window.h"

#include <algorithm>

namespace vx {

void GameQuestions::ask(const std::shared_ptr<Window>& question, Until until)
{
    if (!question)
        return;
    const auto known = std::find_if(asked_.begin(), asked_.end(),
        [&](const Asked& a) { return a.question.lock() == question; });
    if (known != asked_.end())
        known->until = until;
    else
        asked_.push_back({question, until});
}

std::function<void()> GameQuestions::answer(Until until, std::function<void()> act) const
{
    // The counters are copied now and compared when the answer runs. Made at turn count 3, a
    // turnEnds answer does nothing once turnEnded() has made it 4, while a gameEnds answer still
    // acts.
    return [until, turn = turns_, game = games_, act = std::move(act)] {
        const GameQuestions& now = *GameQuestions::instance();
        if (now.games_ != game || (until == Until::turnEnds && now.turns_ != turn))
            return;
        act();
    };
}

bool GameQuestions::gameOnScreen()
{
    const ClientState state = GameFlowState::instance()->clientState;
    return state != ClientState::Start && state != ClientState::Menu && state != ClientState::GameOver;
}

void GameQuestions::windowOpened(const std::shared_ptr<Window>& window)
{
    // Nothing to press, nothing to end: the many health bars are left out before anything else.
    if (!window || window->clickThrough || outside_ > 0 || !gameOnScreen())
        return;
    // Dropping closed windows at each opening keeps the list from growing through a long game.
    forgetClosed();
    const bool known = std::any_of(
        asked_.begin(), asked_.end(), [&](const Asked& a) { return a.question.lock() == window; });
    if (!known)
        asked_.push_back({window, Until::gameEnds});
}

void GameQuestions::turnEnded()
{
    // Raised before closing, so that an answer run by a closing window is already out of date.
    ++turns_;
    closeAsked(false);
}

void GameQuestions::gameEnded()
{
    // A game's end is also its turn's end, so both kinds of answer expire.
    ++turns_;
    ++games_;
    closeAsked(true);
}

size_t GameQuestions::openCount() const
{
    return static_cast<size_t>(std::count_if(asked_.begin(), asked_.end(), [](const Asked& a) {
        const auto window = a.question.lock();
        return window && !window->isRemovedInTree() && !window->removeOnClose;
    }));
}

void GameQuestions::forgetClosed()
{
    std::erase_if(asked_, [](const Asked& a) {
        const auto window = a.question.lock();
        return !window || window->isRemovedInTree();
    });
}

void GameQuestions::closeAsked(bool gameToo)
{
    // Closing runs the windows' own code, which may open or ask again: the list is taken first.
    std::vector<Asked> closing;
    std::vector<Asked> kept;
    for (Asked& a : asked_) {
        const auto window = a.question.lock();
        if (!window || window->isRemovedInTree())
            continue;
        (gameToo || a.until == Until::turnEnds ? closing : kept).push_back(std::move(a));
    }
    // Put back before anything closes, so that windows added meanwhile join this list and are not
    // overwritten.
    asked_ = std::move(kept);
    for (const Asked& a : closing) {
        // Looked up again, as closing an earlier window may have closed or destroyed this one.
        const auto window = a.question.lock();
        if (!window || window->removeOnClose || !window->getParent())
            continue;
        // A page of the menus goes the menus' way: from the top, with the pages over it.
        const auto page = std::dynamic_pointer_cast<MenuBase>(window);
        const auto& pages = MenuStack::instance()->pages();
        if (page && std::find(pages.begin(), pages.end(), page) != pages.end())
            page->popRequested = true;
        else
            window->close();
    }
}

} // namespace vx
