#pragma once

#include "ui/ListView.h"
#include "ui/TextControl.h"
#include "ui/Window.h"
#include "world/GameOutcome.h"

#include <memory>
#include <string>

namespace vx {

class HexState;

// The end-of-game window, the root screen's "gameOver" child: the victory or defeat banner of the
// viewed player, why the game ended and how the winner was decided, and a row per player with
// points, gold earned, kills, team and result.
class GameOver : public Window {
    VX_PERSISTABLE(GameOver)

public:
    template <BinderOf<GameOver> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("victory", &GameOver::victory)
            .bind("defeat", &GameOver::defeat)
            .bind("playerList", &GameOver::playerList)
            .bind("endCause", &GameOver::endCause)
            .bind("winCause", &GameOver::winCause)
            .template base<Window>();
    }

    GameOver() = default;

    // Adds the parts; the victory banner opens, the defeat banner closes.
    bool onRestored() override;
    // "exit" hides the window (the root screen keeps it for the next game over) and leaves the
    // game view; the rest goes up.
    void onCommand(int type, const std::string& commandName) override;
    // The whole table anew (computer players included, keyed by player id), one banner and its
    // sound ("victory" only when the viewed player's team won; a spectator loses), and the two
    // cause texts.
    void fillResults(const HexState& state);

    // "victory points", "player count", "inactivity", "turn limit"; "" for anything else.
    static std::string endCauseText(GameOutcome::EndCause cause);
    static constexpr const char* goldEarnedTieBreak = "gold earned (points tied)";
    static constexpr const char* coinTossTieBreak = "coin toss (points and gold tied)";
    // "sole survivor", "victory points", or one of the tie-breaks; "" for anything else.
    static std::string winCauseText(GameOutcome::WinCause cause);

    std::shared_ptr<Window> victory;
    std::shared_ptr<Window> defeat;
    std::shared_ptr<ListView> playerList;
    std::shared_ptr<TextControl> endCause;
    std::shared_ptr<TextControl> winCause;
};

} // namespace vx
