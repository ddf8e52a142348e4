#pragma once

#include <cstdint>

namespace vx {

// Where the client is, from the menus through the turns of a game; the application moves it on,
// the input handlers read it (the picker and card input act only in EditTurn).
enum class ClientState : int32_t {
    Start = 0,
    Menu = 1,
    Loading = 2,
    Playback = 3,
    EditTurn = 4,
    EditDeck = 5,
    MissionDialogOpen = 6,
    Processing = 7,
    GameOver = 8,
};

// The name traces give the state; the mission dialog's state (and any other value) is "unknown".
inline const char* clientStateName(ClientState state)
{
    switch (state) {
    case ClientState::Start: return "start";
    case ClientState::Menu: return "menu";
    case ClientState::Loading: return "loading";
    case ClientState::Playback: return "playback";
    case ClientState::EditTurn: return "editTurn";
    case ClientState::EditDeck: return "editDeck";
    case ClientState::Processing: return "processing";
    case ClientState::GameOver: return "gameOver";
    default: return "unknown";
    }
}

} // namespace vx
