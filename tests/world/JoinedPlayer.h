#pragma once

#include "world/Player.h"

#include <cstdint>

namespace vx::test {

// A player as the join puts it in a game: its id and team (-1 for none).
inline Player joinedPlayer(uint32_t id, int32_t team)
{
    Player player;
    player.id = id;
    player.team = team;
    return player;
}

} // namespace vx::test
