#pragma once

#include "world/Capturable.h"
#include "world/Player.h"

#include <cstdint>
#include <vector>

namespace vx {

// A capturable that pays its owner goldPerTurn at the start of every turn's processing
// (headquarters and gold mines).
class GoldMineUnit : public Capturable {
    VX_PERSISTABLE(GoldMineUnit)

public:
    static void bindFields(ObjectBinder<GoldMineUnit>& b);

    // A gold mine rebuilds its tick costs like any unit.
    bool onRestored() override;
    bool rebuildsTickCostsOnRestore() const override { return true; }
    // requiredForCapture and goldPerTurn from the definition's description lines.
    void initKindFromDefinition(const UnitRow& row) override;

    // The start of a turn's processing: goldPerTurn to a living owner's gold, gold earned and
    // gold of the turn, and to the display. A neutral mine, a dead owner or no gold pays nothing.
    void payGold(std::vector<Player>& players);
    // Pays the gold, then the unit's own start of turn.
    bool startTurn(const Units& units, std::vector<HexCoord>& blockers, std::vector<Player>& players) override;

    int32_t goldPerTurn = 0;
};

} // namespace vx
