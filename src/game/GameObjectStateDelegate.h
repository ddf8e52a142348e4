#pragma once

#include "game/GameObjectState.h"

namespace vx {

// Told every state a game object enters (an effect display waits for its effect to fire).
class GameObjectStateDelegate {
public:
    virtual ~GameObjectStateDelegate() = default;
    virtual void onStateChanged(GameObjectState state) = 0;
};

} // namespace vx
