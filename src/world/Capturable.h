#pragma once

#include "world/Unit.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vx {

// A place rather than a troop (resource, control point, gold mine): it belongs to a player or to
// nobody and changes hands when one foreign infantry unit holds its hex for requiredForCapture ends
// of turn in a row. It can never be destroyed.
class Capturable : public Unit {
    VX_PERSISTABLE(Capturable)

public:
    static void bindFields(ObjectBinder<Capturable>& b);

    // Leaves the tick costs alone: a capturable never moves.
    bool onRestored() override;
    // The hook above keeps the tick costs made from the definition.
    bool rebuildsTickCostsOnRestore() const override { return false; }
    // requiredForCapture from the definition's description lines.
    void initKindFromDefinition(const UnitRow& row) override;
    // Hands the capturable to the heir, or to nobody when a teammate survives; stays in play.
    bool onOwnerEliminated(uint32_t eliminatedId, uint32_t heirId, bool teammateSurvives) override;
    // A capturable cannot be destroyed: nothing happens and it stays in play.
    bool destroy() override;
    // The occupation check, then the unit's own tick.
    bool tick(TurnContext& ctx) override;
    // The capture step in place of the unit's end-of-turn effects; never removed at a turn's end.
    bool endTurn(const Units& units, std::vector<Player>& players, HexMap& map) override;
    // Called when a capture is decided, before the owner changes.
    virtual void onCaptured() {}

    // The first other unit in list order that is infantry on this hex, whatever its owner.
    bool findOccupier(const Units& units, uint32_t& occupierPlayerId,
                      int32_t& occupierUnitId) const;
    // The capturable's part of a processing tick: the occupation flag follows the infantry on the
    // hex; a tick without infantry clears the count.
    void checkOccupation(const Units& units);
    // The end-of-turn capture step: counts the ends of turn of one foreign infantry unit and
    // changes the owner once the count reaches requiredForCapture.
    void captureStep(const Units& units);

    uint32_t captureAccumulator = 0;
    // Ends of turn needed; 0 and 1 both capture at the first.
    uint32_t requiredForCapture = 1;
    int32_t capturerId = 0;
};

} // namespace vx
