#pragma once

#include <functional>

namespace vx {

class has_slots;

// Whether a call sent now reaches the game server for the logged-in session: the application's
// connection is up and no renewal of it (a reconnection, its login) is under way. The rules of the
// acts that are calls ask it, so that their buttons are off while the connection is down.
bool connectionUp();
// Whether the connection to the game server is known to be down for the session's calls: lost, being
// made again, or its renewed login not yet answered. A paid act needs the connection, so its rule
// asks this, and its button is off meanwhile, the page saying LocalFault::notConnectedText. Without
// an application or a connection nothing says it is down (the send itself then refuses); an offline
// game's calls answer themselves.
bool connectionDown();
// Runs `changed`, for as long as the receiver lives, whenever connectionDown() may have changed: the
// connection lost or made, the session's login renewed. False when there is no connection to follow
// yet.
bool followConnection(has_slots& receiver, const std::function<void()>& changed);

} // namespace vx
