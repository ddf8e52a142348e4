#pragma once

#include "tessera/CallFlight.h"

#include <string>

namespace vx {

// The flights that several calls share because they undo or contradict one another: only one of
// them may be under way at a time, whichever page sends it.
namespace sharedflights {

// Entering, withdrawing from and checking in to one tournament.
inline CallFlight tournament(int tournamentId) { return {"Tournament", std::to_string(tournamentId)}; }
// The player's match search, free, pay to play or co-op: the server runs one at a time.
inline CallFlight matchSearch() { return {"MatchSearch", {}}; }

} // namespace sharedflights

} // namespace vx
