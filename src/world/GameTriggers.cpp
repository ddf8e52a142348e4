/*
 * Passes game notices to a list of triggers. Captures, moves and kills go through ask, which stops
 * at the first trigger that fires, so list order decides between two that match. Id changes and
 * headquarters bindings instead reach every non-null trigger.
 */
#include "world/GameTriggers.h"

namespace vx {

VX_DEFINE_PERSISTABLE(GameTriggers)
VX_REGISTER_PERSISTABLE(GameTriggers)

template <class Ask>
bool GameTriggers::ask(Ask&& askOne)
{
    for (auto it = triggers.begin(); it != triggers.end(); ++it) {
        bool oneShot = false;
        if (!*it || !askOne(**it, oneShot))
            continue;
        // Erasing invalidates the iterator, so the loop must be left right after it.
        if (oneShot)
            triggers.erase(it);
        return true;
    }
    return false;
}

bool GameTriggers::onCapture(std::string& resource, int32_t unitId, uint32_t newOwnerId)
{
    return ask([&](GameTrigger& t, bool& oneShot) { return t.onCapture(resource, oneShot, unitId, newOwnerId); });
}

bool GameTriggers::onMove(std::string& resource, int32_t unitId, const HexCoord& hex)
{
    return ask([&](GameTrigger& t, bool& oneShot) { return t.onMove(resource, oneShot, unitId, hex); });
}

bool GameTriggers::onKill(std::string& resource, int32_t unitId)
{
    return ask([&](GameTrigger& t, bool& oneShot) { return t.onKill(resource, oneShot, unitId); });
}

void GameTriggers::replaceUnitId(int32_t oldId, int32_t newId)
{
    for (const auto& trigger : triggers) {
        if (trigger)
            trigger->replaceUnitId(oldId, newId);
    }
}

void GameTriggers::bindCpuHq(uint32_t ownerId, bool ownerIsCpu, int32_t unitId)
{
    for (const auto& trigger : triggers) {
        if (trigger)
            trigger->bindCpuHq(ownerId, ownerIsCpu, unitId);
    }
}

GameTriggers GameTriggers::detachedCopy() const
{
    // This copy still shares its triggers with the original; each non-null pointer is then
    // replaced by a clone of its own.
    GameTriggers copy(*this);
    for (auto& trigger : copy.triggers) {
        if (trigger)
            trigger = std::shared_ptr<GameTrigger>(static_cast<GameTrigger*>(trigger->clone().release()));
    }
    return copy;
}

} // namespace vx
