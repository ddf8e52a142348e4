/*
 * Turns what happens to one unit during a turn into playback events appended to a shared list.
 * Each report records its own event first; captures, moves and kills then ask the triggers, if
 * there are any, and one that fires adds a message behind that event. The tick is read through the
 * shared pointer at the moment of recording, so reports made later carry the later tick.
 */
#include "world/RecordDisplay.h"

#include "world/PlaybackBuff.h"
#include "world/PlaybackDirectDamage.h"
#include "world/PlaybackGold.h"
#include "world/PlaybackHealUnit.h"
#include "world/PlaybackMessage.h"
#include "world/PlaybackMove.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/PlaybackSetOccupied.h"
#include "world/PlaybackSetOwner.h"
#include "world/PlaybackShootUnit.h"

#include <string>

namespace vx {

void RecordDisplay::triggered(bool fired, const std::string& resource, int32_t waitForUnitId)
{
    // A trigger that did not fire leaves no event, and whatever it put into resource is dropped.
    if (fired)
        record(std::make_shared<PlaybackMessage>(*tick_, 0, "", resource, waitForUnitId));
}

void RecordDisplay::setOwner(uint32_t playerId)
{
    record(std::make_shared<PlaybackSetOwner>(*tick_, unitId_, static_cast<int32_t>(playerId)));
    std::string resource;
    // resource reaches triggered by reference, so the message gets what the trigger wrote there,
    // whichever argument is evaluated first.
    if (triggers_)
        triggered(triggers_->onCapture(resource, unitId_, playerId), resource, unitId_);
}

void RecordDisplay::moveTo(const HexCoord& hex, bool teleport)
{
    record(std::make_shared<PlaybackMove>(*tick_, unitId_, hex, teleport));
    std::string resource;
    if (triggers_)
        triggered(triggers_->onMove(resource, unitId_, hex), resource, unitId_);
}

void RecordDisplay::directDamage(int32_t damage, bool critical, bool fatal)
{
    record(std::make_shared<PlaybackDirectDamage>(*tick_, unitId_, damage, critical, fatal));
    std::string resource;
    // Triggers hear of damage only when it kills; any other hit leaves just the damage event.
    if (fatal && triggers_)
        triggered(triggers_->onKill(resource, unitId_), resource, unitId_);
}

void RecordDisplay::fired(int32_t targetId, int32_t damage, bool critical, bool fatal)
{
    record(std::make_shared<PlaybackShootUnit>(*tick_, unitId_, targetId, damage, critical, fatal));
    std::string resource;
    // The unit killed is the target, but the message waits for this unit, the one that fired.
    if (fatal && triggers_)
        triggered(triggers_->onKill(resource, targetId), resource, unitId_);
}

void RecordDisplay::healed(int32_t amount)
{
    // Amount and unit id are both int32_t, so swapping them would compile unnoticed; here the id
    // comes last.
    record(std::make_shared<PlaybackHealUnit>(0, amount, unitId_));
}

void RecordDisplay::buffAdded(std::shared_ptr<UnitBuff> buff)
{
    // The event takes over this call's reference to the buff, without copying the buff itself.
    record(std::make_shared<PlaybackBuff>(*tick_, static_cast<uint32_t>(unitId_), std::move(buff)));
}

void RecordDisplay::setOccupied(bool occupied, int32_t occupierId)
{
    record(std::make_shared<PlaybackSetOccupied>(*tick_, occupied, occupierId, unitId_));
}

void RecordDisplay::removed()
{
    record(std::make_shared<PlaybackRemoveUnit>(*tick_, unitId_));
}

void RecordDisplay::goldEarned(int32_t amount)
{
    record(std::make_shared<PlaybackGold>(*tick_, amount, unitId_));
}

} // namespace vx
