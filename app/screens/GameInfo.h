#pragma once

#include "brask/ui/Window.h"

#include <cstdint>
#include <string>

namespace vx {

// The game information panel of the root screen (points to win, turn, turn limit, map name). Its
// texts are ordinary children of its definition; the application fills them.
class GameInfo : public Window {
    VX_PERSISTABLE(GameInfo)

public:
    static void bindFields(ObjectBinder<GameInfo>& b) { b.base<Window>(); }

    GameInfo() = default;

    // "To Win: %d", "Turn: %d [%d]" and "Turn Limit: %d" into the children "toWin", "turn" and
    // "turnLimit" that the definition has.
    void updateTexts();
    // The map's name into the child "mapName".
    void setMapName(const std::string& text);

    int32_t pointsToWin = 0;
    int32_t turn = 0;
    // The number in brackets: the game's id.
    int32_t gameNumber = 0;
    int32_t turnLimit = 0;
};

} // namespace vx
