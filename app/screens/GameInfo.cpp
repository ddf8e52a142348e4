/*
 * Formats the game's numbers into optional text children found by name at restore. Changing a
 * number member draws nothing by itself; updateTexts must be called afterwards.
 */
#include "app/screens/GameInfo.h"

#include <cstdio>

namespace vx {

VX_DEFINE_PERSISTABLE(GameInfo)
VX_REGISTER_PERSISTABLE(GameInfo)

void GameInfo::updateTexts()
{
    // The longest text, the turn line with two eleven-character numbers, takes 31 characters and
    // fits.
    char text[64];
    if (victoryPoints) {
        std::snprintf(text, sizeof text, "To Win: %d", pointsToWin);
        victoryPoints->setText(text);
    }
    if (turnText) {
        std::snprintf(text, sizeof text, "Turn: %d [%d]", turn, gameNumber);
        turnText->setText(text);
    }
    if (turnLimitText) {
        std::snprintf(text, sizeof text, "Turn Limit: %d", turnLimit);
        turnLimitText->setText(text);
    }
}

void GameInfo::setMapName(const std::string& text)
{
    if (map)
        map->setText(text);
}

bool GameInfo::onRestored()
{
    // The lookups come before the texts are written, since a control not yet found is silently
    // skipped.
    findChild("map", map);
    findChild("victoryPoints", victoryPoints);
    findChild("turn", turnText);
    findChild("turnLimit", turnLimitText);
    setMapName("mapname");
    pointsToWin = 32;
    turn = 3;
    gameNumber = 987;
    turnLimit = 30;
    updateTexts();
    return Window::onRestored();
}

} // namespace vx
