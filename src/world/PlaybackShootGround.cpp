/*
 * Plays a shot at a hex and counts as running while the shooter is busy. What decides whether a
 * viewer gets it is his sight of the target hex, not of the shooter.
 */
#include "world/PlaybackShootGround.h"

#include "world/HexState.h"
#include "brask/Trace.h"
#include "world/PlaybackAddUnit.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackShootGround)
VX_REGISTER_PERSISTABLE(PlaybackShootGround)

bool PlaybackShootGround::canApply(int32_t now, HexState& state, bool& error)
{
    return readyWhenIdle(now, state, unitId, error);
}

bool PlaybackShootGround::isRunning(HexState& state)
{
    return isUnitBusy(state, unitId);
}

bool PlaybackShootGround::apply(HexState& state)
{
    auto shooter = findUnit(state, unitId);
    if (!shooter) {
        Trace::print("unit %d not found for shoot playback", unitId);
        return false;
    }
    shooter->shootGround(targetHex);
    return true;
}

bool PlaybackShootGround::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    if (!isHexSeen(state, viewerId, targetHex))
        return true;
    // The shooter's clone goes in ahead of the shot, because apply looks the shooter up by id and
    // fails without it. A shooter already seen is not added again.
    auto shooter = findUnit(state, unitId);
    if (shooter && !isUnitSeen(state, viewerId, *shooter))
        view.push_back(std::make_shared<PlaybackAddUnit>(viewTick, cloneUnit(*shooter)));
    view.push_back(std::make_shared<PlaybackShootGround>(viewTick, unitId, targetHex));
    return true;
}

} // namespace vx
