/*
 * Reports which players lose when one particular unit is killed. The objective ignores kills until
 * it is active, and completes on the first match, so it names the losers once.
 */
#include "world/ProtectUnitObjective.h"

namespace vx {

VX_DEFINE_PERSISTABLE(ProtectUnitObjective)
VX_REGISTER_PERSISTABLE(ProtectUnitObjective)

std::string ProtectUnitObjective::text() const
{
    return "protect unit id: " + std::to_string(unitId);
}

std::shared_ptr<Objective> ProtectUnitObjective::cloneShared() const
{
    return std::make_shared<ProtectUnitObjective>(*this);
}

void ProtectUnitObjective::replaceUnitId(int32_t oldId, int32_t newId)
{
    // Ids of other units pass by without activating the objective.
    if (unitId != oldId)
        return;
    unitId = newId;
    active = true;
}

bool ProtectUnitObjective::onUnitKilled(int32_t killedId, uint32_t ownerId, const std::vector<Player>& players,
                                        std::vector<uint32_t>& out)
{
    if (!active || completed || killedId != unitId)
        return false;
    // The owner is looked up first because only its entry tells the team. Losers are appended to
    // out, and the owner is among them; an ownerId not in players adds nobody, yet the objective
    // still completes.
    for (const Player& owner : players) {
        if (owner.id != ownerId)
            continue;
        for (const Player& player : players) {
            if (player.team == owner.team)
                out.push_back(player.id);
        }
        break;
    }
    completed = true;
    return true;
}

} // namespace vx
