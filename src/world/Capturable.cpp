/*
 * Turns uninterrupted infantry occupation of a hex into a change of owner. During a turn, tick
 * runs checkOccupation, which keeps the display flag in step and wipes the count once the hex is
 * free. At a turn's end, endTurn runs captureStep, which advances the count and calls setOwner
 * when it is full. The two share captureAccumulator and capturerId and find the occupier through
 * findOccupier.
 */
#include "world/Capturable.h"

#include "brask/Trace.h"
#include "world/TurnContext.h"
#include "world/UnitRow.h"

namespace vx {

VX_DEFINE_PERSISTABLE(Capturable)
VX_REGISTER_PERSISTABLE(Capturable)

namespace {
constexpr uint32_t ruleChannel = TraceChannel::GameRules;
} // namespace

void Capturable::bindFields(ObjectBinder<Capturable>& b)
{
    b.bind("capturerId", &Capturable::capturerId, overrideKey)
        .bind("captureAccumulator", &Capturable::captureAccumulator, overrideKey)
        .bind("requiredForCapture", &Capturable::requiredForCapture)
        .base<Unit>();
}

bool Capturable::onRestored()
{
    return true;
}

void Capturable::initKindFromDefinition(const UnitRow& row)
{
    // A row without the attribute leaves the current number alone. The cast keeps the value, since
    // DefinedUnitFactory stores no negative one.
    if (row.requiredForCapture)
        requiredForCapture = static_cast<uint32_t>(*row.requiredForCapture);
}

bool Capturable::onOwnerEliminated(uint32_t eliminatedId, uint32_t heirId, bool teammateSurvives)
{
    // Heir 3 without a surviving teammate gives owner 3; heir 0, or a surviving teammate, gives 0,
    // which stands for nobody.
    if (playerId == eliminatedId)
        setOwner(heirId > 0 && !teammateSurvives ? heirId : 0);
    return true;
}

bool Capturable::tick(TurnContext& ctx)
{
    checkOccupation(ctx.units);
    return Unit::tick(ctx);
}

bool Capturable::endTurn(const Units& units, std::vector<Player>&, HexMap&)
{
    captureStep(units);
    return false;
}

bool Capturable::destroy()
{
    return true;
}

bool Capturable::findOccupier(const Units& units, uint32_t& occupierPlayerId,
                              int32_t& occupierUnitId) const
{
    for (const auto& unit : units) {
        if (unit->id != id && unit->position == position && unit->unitType == UnitType::Infantry) {
            occupierPlayerId = unit->playerId;
            occupierUnitId = unit->id;
            return true;
        }
    }
    return false;
}

void Capturable::checkOccupation(const Units& units)
{
    uint32_t occupierPlayer = 0;
    int32_t occupierUnit = 0;
    if (findOccupier(units, occupierPlayer, occupierUnit)) {
        // A change of occupier while occupied is only noticed at the end of the turn.
        if (!occupied) {
            getDisplay()->setOccupied(true, occupierUnit);
            occupied = true;
        }
        return;
    }
    if (occupied) {
        getDisplay()->setOccupied(false, 0);
        occupied = false;
    }
    captureAccumulator = 0;
    capturerId = 0;
}

void Capturable::captureStep(const Units& units)
{
    uint32_t occupierPlayer = 0;
    int32_t occupierUnit = 0;
    if (!findOccupier(units, occupierPlayer, occupierUnit))
        return;
    Trace::printChannels(ruleChannel, "%d occupied by %d", id, occupierUnit);
    if (occupierPlayer == playerId)
        return;
    Trace::printChannels(ruleChannel, "occupier is not owner");
    // The count belongs to one unit, not to its player: a second infantry unit of the same player
    // also starts over at 0 and reaches 1 below.
    if (capturerId != occupierUnit) {
        Trace::printChannels(ruleChannel, "new occupier, counter reset");
        captureAccumulator = 0;
        capturerId = occupierUnit;
    }
    // With requiredForCapture 2, the first end of turn gives 1 and returns below; the second gives
    // 2 and captures.
    ++captureAccumulator;
    Trace::printChannels(ruleChannel, "counter incremented to %d", static_cast<int>(captureAccumulator));
    Trace::printChannels(ruleChannel, "required for capture: %d", static_cast<int>(requiredForCapture));
    if (captureAccumulator < requiredForCapture) {
        Trace::printChannels(ruleChannel, "%d < %d", static_cast<int>(captureAccumulator),
                             static_cast<int>(requiredForCapture));
        return;
    }
    Trace::printChannels(ruleChannel, "%d is captured by unit %d player %d", id, occupierUnit,
                         static_cast<int>(occupierPlayer));
    // The hook runs while playerId still names the old owner and the count is still full, so both
    // can be read in it.
    onCaptured();
    captureAccumulator = 0;
    setOwner(occupierPlayer);
}

} // namespace vx
