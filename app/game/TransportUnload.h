#pragma once

#include <cstdint>

namespace vx {

// Unloads the transport in the edit state as a recorded edit of the turn: its passenger goes on
// the transport's hex, an UndoUnload goes on the undo stack and an UnloadOrder after the turn's
// other pending orders, so that undo and redo take out and put back exactly this order. False,
// changing nothing, for a unit not in the edit state or one that cannot unload.
bool unloadTransportRecorded(int32_t transportId);

} // namespace vx
