#include "app/screens/PlayerControl.h"

#include "app/screens/AwardsDlg.h"
#include "app/screens/CountdownText.h"
#include "brask/Trace.h"
#include "ui/WindowOpening.h"
#include "world/Player.h"
#include "world/services/PlayerNames.h"

#include <cstdio>

namespace vx {

VX_DEFINE_PERSISTABLE(PlayerControl)
VX_REGISTER_PERSISTABLE(PlayerControl)

void PlayerControl::setPlayerId(int32_t id)
{
    playerId = id;
    if (playername)
        playername->setText(PlayerNames::instance()->getName(static_cast<uint32_t>(id)));
}

void PlayerControl::setColor(int32_t color)
{
    const std::shared_ptr<WindowVisual>* visuals[] = {&red, &blue, &cyan, &purple, &yellow, &orange, &green, &pink};
    if (color < 1 || color > 8 || !playerColor)
        return;
    playerColor->setVisual(*visuals[color - 1]);
}

void PlayerControl::setVictoryPoints(int32_t points, int32_t teamNumber)
{
    if (!victoryPoints)
        return;
    // The points as the game-over table writes them; the team mark apart, so that it does not
    // read as more digits.
    char text[32];
    if (teamNumber != 0)
        std::snprintf(text, sizeof text, "%d T%d", points, teamNumber);
    else
        std::snprintf(text, sizeof text, "%d", points);
    victoryPoints->setText(text);
}

void PlayerControl::updateClock(int32_t seconds)
{
    if (seconds == shownSeconds || !overclock)
        return;
    overclock->setShown(true, false);
    CountdownText::show(*overclock, seconds, CountdownText::format(seconds));
    shownSeconds = seconds;
}

void PlayerControl::openAwards()
{
    if (const std::shared_ptr<AwardsDlg> open = awards_.lock(); open && open->isShownInTree())
        return;
    // Without the dialog nothing would receive the statistics: no request then (the factory has
    // traced why the dialog was not restored). A player of the game's list: the game's window.
    const std::shared_ptr<AwardsDlg> dialog = openSystemWindow<AwardsDlg>(AwardsDlg::definitionName, WindowScope::game());
    if (!dialog) {
        Trace::print("no awards dialog for player %d", playerId);
        return;
    }
    awards_ = dialog;
    dialog->requestStats(playerId);
}

bool PlayerControl::onMouseDown(bool& capture, bool& takeFocus)
{
    capture = false;
    takeFocus = false;
    // Computer players have no statistics to show.
    if (!Player::isCpuId(static_cast<uint32_t>(playerId)))
        openAwards();
    return true;
}

bool PlayerControl::onRestored()
{
    for (const std::shared_ptr<Window>& part : {playerColor, std::shared_ptr<Window>(playername),
             std::shared_ptr<Window>(rank), std::shared_ptr<Window>(submitted),
             std::shared_ptr<Window>(victoryPoints), std::shared_ptr<Window>(overclock)}) {
        if (part)
            addChild(false, part);
    }
    if (playerColor)
        playerColor->setVisual(red);
    return Window::onRestored();
}

} // namespace vx
