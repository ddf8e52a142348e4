#pragma once

#include "brask/Singleton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vx {

class Window;

// The questions asked about the open game or its turn (the surrender question, the exit dialog,
// the blocked-unit question, the game menu): each closes when what it was asked about ends, and
// its answer acts only while that still lasts, so that an answer never reaches the next turn or
// another game. The flow says when a turn or the game ends.
class GameQuestions : public Singleton<GameQuestions> {
public:
    enum class Until { turnEnds, gameEnds };

    // Closes the window when its turn or game ends (at once if it is not open any more).
    void ask(const std::shared_ptr<Window>& question, Until until);
    // The answer, made to act only while the turn or game it was asked in lasts.
    std::function<void()> answer(Until until, std::function<void()> act) const;

    // Turn editing (or the deck page) is over: the turn's questions close.
    void turnEnded();
    // The game ended for this client (GameApp::gameEnded: its game-over window, leaving it, another
    // game, the connection lost): every question closes.
    void gameEnded();

    size_t openCount() const;

private:
    struct Asked {
        std::weak_ptr<Window> question;
        Until until;
    };
    void closeAsked(bool gameToo);

    std::vector<Asked> asked_;
    uint64_t turns_ = 0;
    uint64_t games_ = 0;
};

} // namespace vx
