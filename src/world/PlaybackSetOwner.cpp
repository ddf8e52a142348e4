/*
 * Hands a unit to another player once the shared check finds it ready, and logs the capture in
 * words that depend on who is viewing. The log line is built from the owner the unit still has, so
 * logging comes first.
 */
#include "world/PlaybackSetOwner.h"

#include "world/HexState.h"
#include "world/services/ClientSession.h"
#include "world/services/GameLogger.h"
#include "world/services/PlayerNames.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackSetOwner)
VX_REGISTER_PERSISTABLE(PlaybackSetOwner)

bool PlaybackSetOwner::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

bool PlaybackSetOwner::apply(HexState& state)
{
    auto unit = findUnit(state, unitId);
    if (!unit)
        return false;
    // Must run before setOwner: afterwards unit->playerId would be the new owner, and the loser
    // would not read "captured your".
    GameLogger::instance()->log(logLine(unit->playerId, unit->fullName));
    unit->setOwner(static_cast<uint32_t>(playerId));
    return true;
}

std::string PlaybackSetOwner::logLine(uint32_t oldOwner, const std::string& unitFullName) const
{
    // Going neutral has no captor, so no name is looked up.
    if (playerId == 0)
        return "a " + unitFullName + " is now neutral";
    const std::string captor = PlayerNames::instance()->getName(static_cast<uint32_t>(playerId));
    if (oldOwner == ClientSession::instance()->viewedPlayerId)
        return captor + " captured your " + unitFullName;
    return captor + " captured a " + unitFullName;
}

bool PlaybackSetOwner::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    return addWhenUnitSeen(unitId, viewerId, state, view,
                           std::make_shared<PlaybackSetOwner>(viewTick, unitId, playerId));
}

} // namespace vx
