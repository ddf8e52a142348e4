#pragma once

#include "brask/ui/ListView.h"
#include "brask/ui/TextControl.h"
#include "brask/ui/Window.h"

#include <memory>

namespace vx {

class HexState;

// The end-of-game panel: the victory or defeat banner, why the game ended and the players'
// results.
class GameOver : public Window {
    VX_PERSISTABLE(GameOver)

public:
    static void bindFields(ObjectBinder<GameOver>& b)
    {
        b.bind("victory", &GameOver::victory)
            .bind("defeat", &GameOver::defeat)
            .bind("playerList", &GameOver::playerList)
            .bind("endCause", &GameOver::endCause)
            .bind("winCause", &GameOver::winCause)
            .base<Window>();
    }

    GameOver() = default;

    bool onRestored() override;
    // Victory or defeat for the viewed player (a player not in the game sees neither), and why
    // the game ended and why the winners won.
    void fillResults(const HexState& state);

    std::shared_ptr<Window> victory;
    std::shared_ptr<Window> defeat;
    std::shared_ptr<ListView> playerList;
    std::shared_ptr<TextControl> endCause;
    std::shared_ptr<TextControl> winCause;
};

} // namespace vx
