#pragma once

#include "brask/Singleton.h"

#include <cstdint>

namespace vx {

// The game open on screen, as far as the game world needs it.
class GameContext : public Singleton<GameContext> {
public:
    int32_t turn = 0;
};

} // namespace vx
