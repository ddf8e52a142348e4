#include "world/GoldMineUnit.h"

#include "world/UnitRow.h"

namespace vx {

VX_REGISTER_PERSISTABLE(GoldMineUnit)

void GoldMineUnit::bindFields(ObjectBinder<GoldMineUnit>& b)
{
    b.bind("goldPerTurn", &GoldMineUnit::goldPerTurn, overrideKey).base<Capturable>();
}

bool GoldMineUnit::onRestored()
{
    return Unit::onRestored();
}

void GoldMineUnit::initKindFromDefinition(const UnitRow& row)
{
    Capturable::initKindFromDefinition(row);
    if (row.goldPerTurn)
        goldPerTurn = *row.goldPerTurn;
}

} // namespace vx
