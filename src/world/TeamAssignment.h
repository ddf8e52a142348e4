#pragma once

#include "world/Player.h"
#include "world/PlayerSlot.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace vx {

// Gives the players of a new game the team indexes that follow from their map slots: computer
// players of one slot team share an index, and join the human player of that slot team. A working
// object of the game start; not stored.
class TeamAssignment {
public:
    explicit TeamAssignment(int32_t firstFreeTeam)
        : nextTeam(firstFreeTeam)
    {
    }

    // Binds the slot's team to the team the caller gave the player. Throws VxError "unknown
    // slotNo" when no slot has the number, and "player has already been assigned to a slot" for
    // a player assigned before; the assignment is then unchanged.
    void assignPlayer(const Player& player, int32_t slotNumber, const std::vector<PlayerSlot>& slots);
    // Sets the computer player's team from its slot's team, making a new index for a slot team
    // met for the first time and for every slot without a team. Throws "unknown slotNo".
    void assignCpuPlayer(Player& player, int32_t slotNumber, const std::vector<PlayerSlot>& slots);

    std::map<int32_t, int32_t> slotTeams; // slot team -> team index of its players
    int32_t nextTeam;

private:
    std::set<uint32_t> assignedPlayers_;
};

} // namespace vx
