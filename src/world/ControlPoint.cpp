/*
 * Puts a scoring step in front of the inherited capture step at the end of a turn; both ask
 * findOccupier who holds the hex.
 */
#include "world/ControlPoint.h"

#include "brask/Trace.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(ControlPoint)
VX_REGISTER_PERSISTABLE(ControlPoint)

bool ControlPoint::endTurn(const Units& units, std::vector<Player>& players, HexMap&)
{
    // Scoring has to come first: after captureStep a fresh captor would already be the owner and
    // would be paid for the very turn of the capture.
    awardVictoryPoint(units, players);
    captureStep(units);
    return false;
}

void ControlPoint::awardVictoryPoint(const Units& units, std::vector<Player>& players) const
{
    if (playerId == 0)
        return;
    const auto owner = std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.id == playerId; });
    if (owner == players.end())
        return;
    uint32_t occupierPlayer = 0;
    int32_t occupierUnit = 0;
    if (findOccupier(units, occupierPlayer, occupierUnit) && occupierPlayer != playerId) {
        Trace::printChannels(TraceChannel::GameRules, "control point %d occupied by enemy infantry %d, no victory points awarded", id,
                             occupierUnit);
        return;
    }
    ++owner->victoryPoints;
    ++owner->accountVictoryPoints;
    ++owner->turnVictoryPoints;
}

} // namespace vx
