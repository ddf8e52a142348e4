#pragma once

#include "tessera/ValueTables.h"

#include <string>

namespace vx {

// How a tournament's game format reads on the tournament and sit-and-go screens: "free for all",
// "2v2 random teams", "1v1 sealed", "1v1 constructed"; "custom" for any other.
std::string gameTypeName(TournamentType type);

} // namespace vx
