#pragma once

namespace vx {

// Whether a call sent now reaches the game server for the logged-in session: the application's
// connection is up and no renewal of it (a reconnection, its login) is under way. The rules of the
// acts that are calls ask it, so that their buttons are off while the connection is down.
bool connectionUp();

} // namespace vx
