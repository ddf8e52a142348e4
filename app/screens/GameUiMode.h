#pragma once

#include <cstdint>

namespace vx {

// The eight faces of the root screen; GameUi3::setMode says what each shows.
enum class GameUiMode : int32_t {
    Menus = 0,
    MissionDialog = 1,
    EditTurn = 2,
    ViewTurn = 3,
    GameEnded = 4,
    Processing = 5,
    AwaitingStart = 6,
    Loading = 7,
};

} // namespace vx
