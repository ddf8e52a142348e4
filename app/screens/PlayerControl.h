#pragma once

#include "ui/Control.h"
#include "ui/RankControl.h"
#include "ui/TextControl.h"
#include "ui/Window.h"
#include "ui/WindowVisual.h"

#include <cstdint>
#include <memory>

namespace vx {

class AwardsDlg;

// One player's panel in the players column: name, colour, rank, whether his orders are in, his
// (or his team's) victory points and his overclock clock. A press on a human player's panel opens
// the awards dialog with his statistics.
class PlayerControl : public Window {
    VX_PERSISTABLE(PlayerControl)

public:
    template <BinderOf<PlayerControl> Binder>
    static void bindFields(Binder& b)
    {
        b.bind("playername", &PlayerControl::playername)
            .bind("submitted", &PlayerControl::submitted)
            .bind("rank", &PlayerControl::rank)
            .bind("playerColor", &PlayerControl::playerColor)
            .bind("victoryPoints", &PlayerControl::victoryPoints)
            .bind("overclock", &PlayerControl::overclock)
            .bind("red", &PlayerControl::red)
            .bind("blue", &PlayerControl::blue)
            .bind("cyan", &PlayerControl::cyan)
            .bind("purple", &PlayerControl::purple)
            .bind("yellow", &PlayerControl::yellow)
            .bind("orange", &PlayerControl::orange)
            .bind("green", &PlayerControl::green)
            .bind("pink", &PlayerControl::pink)
            .template base<Window>();
    }

    PlayerControl() = default;

    // Stores the id and shows the player's display name.
    void setPlayerId(int32_t id);
    // Colours 1 to 8 give the colour window that colour's visual; any other changes nothing.
    void setColor(int32_t color);
    // "%02d" of the points, or "%02dT%01d" with the team number when that is not 0.
    void setVictoryPoints(int32_t points, int32_t teamNumber);
    // The remaining overclock time "%02d:%02d:%02d", green from 30 seconds and red below; the
    // text is shown again and redrawn only when the value changes.
    void updateClock(int32_t seconds);
    // A press on a human player's panel opens his awards; on a computer player's nothing. Taken
    // in both cases.
    bool onMouseDown(bool& capture, bool& takeFocus) override;
    // The parts that are present join the tree; the colour window starts red.
    bool onRestored() override;

    // The allowance the running clock counts down from, and whether it is stopped (the player
    // submitted); both kept by the players column.
    int32_t overclockSeconds = 0;
    bool clockStopped = false;
    int32_t playerId = 0;
    std::shared_ptr<TextControl> playername;
    std::shared_ptr<Control> submitted;
    std::shared_ptr<RankControl> rank;
    std::shared_ptr<Window> playerColor;
    std::shared_ptr<TextControl> victoryPoints;
    std::shared_ptr<TextControl> overclock;
    std::shared_ptr<WindowVisual> red;
    std::shared_ptr<WindowVisual> blue;
    std::shared_ptr<WindowVisual> cyan;
    std::shared_ptr<WindowVisual> purple;
    std::shared_ptr<WindowVisual> yellow;
    std::shared_ptr<WindowVisual> orange;
    std::shared_ptr<WindowVisual> green;
    std::shared_ptr<WindowVisual> pink;
    // The value the overclock text shows.
    int32_t shownSeconds = 0;

private:
    // The awards dialog with this player's statistics; no request without the dialog. While the
    // panel's dialog is open a press opens no second one over it.
    void openAwards();

    std::weak_ptr<AwardsDlg> awards_;
};

} // namespace vx
