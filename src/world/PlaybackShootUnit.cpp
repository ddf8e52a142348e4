/*
 * Plays a shot between two units: apply fires and marks the target busy, the event runs while the
 * shooter is busy, and finish frees the target and deals the damage. For a view the shot is
 * rewritten according to which of the two the viewer sees.
 */
#include "world/PlaybackShootUnit.h"

#include "world/HexState.h"
#include "brask/Trace.h"
#include "world/PlaybackAddUnit.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/PlaybackShootGround.h"

namespace vx {

VX_DEFINE_PERSISTABLE(PlaybackShootUnit)
VX_REGISTER_PERSISTABLE(PlaybackShootUnit)

bool PlaybackShootUnit::canApply(int32_t now, HexState& state, bool& error)
{
    error = false;
    if (now < tick)
        return false;
    auto shooter = findUnit(state, unitId);
    auto target = findUnit(state, targetId);
    // A missing unit only delays the shot here; error stays false.
    return shooter && target && !shooter->isBusy() && !target->isBusy();
}

bool PlaybackShootUnit::isRunning(HexState& state)
{
    return isUnitBusy(state, unitId);
}

void PlaybackShootUnit::holdUnits(HexState& state, PlaybackHolds& holds)
{
    if (auto target = findUnit(state, targetId)) {
        // busyCount is a counter, so this hold adds to others on the same target instead of
        // replacing them.
        ++target->busyCount;
        holds.push_back({targetId, 0.1f});
    }
}

bool PlaybackShootUnit::apply(HexState& state)
{
    auto shooter = findUnit(state, unitId);
    if (!shooter) {
        Trace::print("unit %d not found for shoot playback", unitId);
        return false;
    }
    auto target = findUnit(state, targetId);
    if (!target) {
        Trace::print("target %d not found for shoot playback", targetId);
        return false;
    }
    shooter->shoot(*target, damage, criticalHit);
    // Paired with the decrement in finish; without that the target would stay busy and later
    // events waiting for it could not start.
    ++target->busyCount;
    return true;
}

void PlaybackShootUnit::finish(HexState& state)
{
    // Looked up afresh by id, so a target removed in the meantime is skipped.
    if (auto target = findUnit(state, targetId)) {
        --target->busyCount;
        target->applyDamage(damage);
    }
}

bool PlaybackShootUnit::addToView(int32_t viewTick, uint32_t viewerId, HexState& state, PlaybackEvents& view)
{
    auto shooter = findUnit(state, unitId);
    auto target = findUnit(state, targetId);
    const bool shooterSeen = shooter && isUnitSeen(state, viewerId, *shooter);
    auto copy = [&] {
        return std::make_shared<PlaybackShootUnit>(viewTick, unitId, targetId, damage, criticalHit, fatal);
    };
    if (target && isUnitSeen(state, viewerId, *target)) {
        // If hidden unit 5 fires at visible unit 9, the view gets three events at one tick, in
        // this order: add 5, the shot, remove 5. The shot needs 5 present, and the removal hides
        // it again.
        if (shooter && !shooterSeen) {
            view.push_back(std::make_shared<PlaybackAddUnit>(viewTick, cloneUnit(*shooter)));
            view.push_back(copy());
            view.push_back(std::make_shared<PlaybackRemoveUnit>(viewTick, unitId));
        } else {
            view.push_back(copy());
        }
    } else if (shooterSeen && target) {
        // The viewer gets the hex but neither the target's id nor the damage. If he sees neither
        // unit, nothing is added.
        view.push_back(std::make_shared<PlaybackShootGround>(viewTick, unitId, target->position));
    }
    return true;
}

} // namespace vx
