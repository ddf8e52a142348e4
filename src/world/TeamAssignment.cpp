#include "world/TeamAssignment.h"

#include "brask/VxError.h"

namespace vx {

namespace {

const PlayerSlot& findSlot(int32_t slotNumber, const std::vector<PlayerSlot>& slots)
{
    for (const PlayerSlot& slot : slots) {
        if (slot.slot == slotNumber)
            return slot;
    }
    throw VxError("unknown slotNo");
}

} // namespace

void TeamAssignment::assignPlayer(const Player& player, int32_t slotNumber, const std::vector<PlayerSlot>& slots)
{
    const PlayerSlot& slot = findSlot(slotNumber, slots);
    // Keyed by the player's id: comparing it with the team indexes recorded so far would refuse
    // a first assignment whenever an id happened to equal one of them.
    if (assignedPlayers_.contains(player.id))
        throw VxError("player has already been assigned to a slot");
    assignedPlayers_.insert(player.id);
    if (slot.hasTeam)
        slotTeams[slot.team] = player.team;
}

void TeamAssignment::assignCpuPlayer(Player& player, int32_t slotNumber, const std::vector<PlayerSlot>& slots)
{
    const PlayerSlot& slot = findSlot(slotNumber, slots);
    if (!slot.hasTeam) {
        player.team = nextTeam++;
        return;
    }
    const auto known = slotTeams.find(slot.team);
    if (known != slotTeams.end()) {
        player.team = known->second;
        return;
    }
    player.team = nextTeam++;
    slotTeams[slot.team] = player.team;
}

} // namespace vx
