#pragma once

#include "brask/math/Vector4.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// A player's colour; written in texts by its name.
enum class PlayerColor : int32_t {
    Neutral = 0,
    Red = 1,
    Blue = 2,
    Cyan = 3,
    Purple = 4,
    Yellow = 5,
    Orange = 6,
    Green = 7,
    Pink = 8,
};

// "neutral", "red", ... "pink"; "" for any other value.
std::string playerColorName(PlayerColor color);
// Exact, case-sensitive; an unknown name answers false and leaves color unchanged.
bool parsePlayerColor(std::string_view name, PlayerColor& color);
// Every colour but neutral, in order: the colours handed out to players.
std::vector<PlayerColor> playerColors();
// The two colours a player's units are painted with. A value outside the table gets neutral's.
void playerColorRgba(PlayerColor color, Vector4& main, Vector4& secondary);

} // namespace vx
