/*
 * Maps a tournament format to fixed lower-case English words through a single stateless switch.
 */
#include "app/screens/GameTypeName.h"

namespace vx {

std::string gameTypeName(TournamentType type)
{
    switch (type) {
    case TournamentType::Ffa:
        return "free for all";
    case TournamentType::Random2v2:
        return "2v2 random teams";
    case TournamentType::Sealed1v1:
        return "1v1 sealed";
    case TournamentType::Constructed1v1:
        return "1v1 constructed";
    }
    // Without a default case, any unlisted value leaves the switch and lands here.
    return "custom";
}

} // namespace vx
