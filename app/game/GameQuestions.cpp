#include "app/game/GameQuestions.h"

#include "ui/Window.h"

#include <algorithm>

namespace vx {

void GameQuestions::ask(const std::shared_ptr<Window>& question, Until until)
{
    if (question)
        asked_.push_back({question, until});
}

std::function<void()> GameQuestions::answer(Until until, std::function<void()> act) const
{
    return [until, turn = turns_, game = games_, act = std::move(act)] {
        const GameQuestions& now = *GameQuestions::instance();
        if (now.games_ != game || (until == Until::turnEnds && now.turns_ != turn))
            return;
        act();
    };
}

void GameQuestions::turnEnded()
{
    ++turns_;
    closeAsked(false);
}

void GameQuestions::gameEnded()
{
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

void GameQuestions::closeAsked(bool gameToo)
{
    // Closing runs the windows' own code, which may ask again: the list is taken first.
    std::vector<Asked> closing;
    std::vector<Asked> kept;
    for (Asked& a : asked_) {
        const auto window = a.question.lock();
        if (!window || window->isRemovedInTree())
            continue;
        (gameToo || a.until == Until::turnEnds ? closing : kept).push_back(std::move(a));
    }
    asked_ = std::move(kept);
    for (const Asked& a : closing) {
        const auto window = a.question.lock();
        if (window && !window->removeOnClose && window->getParent())
            window->close();
    }
}

} // namespace vx
