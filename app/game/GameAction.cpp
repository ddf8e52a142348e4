#include "app/game/GameAction.h"

#include "brask/Trace.h"

namespace vx {

bool GameAction::run()
{
    if (!can()) {
        Trace::print("%s refused: the game does not take it now", name());
        return false;
    }
    return act();
}

} // namespace vx
