/*
 * Runs an action behind its own rule: act() is reached only when can() agrees.
 */
#include "app/game/GameAction.h"

#include "brask/Trace.h"

namespace vx {

ActOutcome GameAction::run()
{
    if (!can()) {
        Trace::print("%s refused: the game does not take it now", name());
        sayRefused();
        return ActOutcome::refused;
    }
    return act();
}

} // namespace vx
