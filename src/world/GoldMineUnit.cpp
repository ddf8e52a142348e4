/*
 * Credits gold to a unit's owner as a turn starts. startTurn pays first and then runs Unit's own
 * start of turn, and payGold looks the owner up by id in the player list it is handed.
 */
#include "world/GoldMineUnit.h"

#include "world/UnitRow.h"

#include <algorithm>

namespace vx {

VX_DEFINE_PERSISTABLE(GoldMineUnit)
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

bool GoldMineUnit::startTurn(const Units& units, std::vector<HexCoord>& blockers, std::vector<Player>& players)
{
    payGold(players);
    return Unit::startTurn(units, blockers, players);
}

void GoldMineUnit::payGold(std::vector<Player>& players)
{
    // Amounts of zero or less stop here, so the cast to unsigned below keeps the value: 50 adds 50
    // to each of the three totals.
    if (playerId == 0 || goldPerTurn <= 0)
        return;
    const auto owner = std::find_if(players.begin(), players.end(), [&](const Player& p) { return p.id == playerId; });
    if (owner == players.end() || owner->dead)
        return;
    owner->gold += goldPerTurn;
    owner->goldEarned += static_cast<uint32_t>(goldPerTurn);
    owner->turnGoldEarned += goldPerTurn;
    if (getDisplay())
        getDisplay()->goldEarned(goldPerTurn);
}

} // namespace vx
