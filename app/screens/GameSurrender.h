#pragma once

#include <cstdint>

namespace vx {

class Window;

// Sends "Surrender" for the game on screen, with the window told of the reply, and gives that
// game's id: the reply may come after the game view was left. The call holds the window by the
// pointer its parent (or the window manager) holds it with, since a window restored by the factory
// knows no shared pointer of its own. False when there is no connection to hand the call to, or
// while the game's surrender is under way (the window then hears nothing). Whatever the window
// does with the reply, a surrender taken takes the game off the player's list, and one not taken
// (refused, or no reply in time) is said by the game's name and ends the game's surrendered mark
// (surrenderFailed), so that every Surrender button offers it again.
bool sendSurrender(Window& listener, int32_t& gameId);
// The surrender of the game on screen has been sent and is not answered yet.
bool surrenderUnderWay();
// Takes the game off the logged-in player's list of games.
void forgetGame(int32_t gameId);

} // namespace vx
