#pragma once

#include "brask/ui/Window.h"

namespace vx {

// The game information panel of the root screen (points to win, turn, turn limit, map name). Its
// texts are ordinary children of its definition; the application fills them.
class GameInfo : public Window {
    VX_PERSISTABLE(GameInfo)

public:
    static void bindFields(ObjectBinder<GameInfo>& b) { b.base<Window>(); }

    GameInfo() = default;
};

} // namespace vx
