/*
 * Decides from the map of players to teams who stands together, for one pair or gathered into a
 * Side, and converts team names to indexes and back.
 */
#include "world/Teams.h"

#include <array>

namespace vx {

VX_DEFINE_PERSISTABLE(Teams)
VX_REGISTER_PERSISTABLE(Teams)

namespace {

constexpr std::array<const char*, 8> teamNames{"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf", "Hotel"};

} // namespace

bool Teams::areTeammates(int32_t a, int32_t b) const
{
    if (a == b)
        return true;
    // A player missing from the map is a teammate of itself alone.
    const auto teamA = teams.find(a);
    const auto teamB = teams.find(b);
    return teamA != teams.end() && teamB != teams.end() && teamA->second == teamB->second;
}

Teams::Side Teams::sideOf(int32_t player) const
{
    Side side;
    side.teams_ = this;
    side.player_ = player;
    side.owners_[side.count_++] = player;
    for (const auto& [owner, team] : teams) {
        if (owner == player || !areTeammates(owner, player))
            continue;
        // The player itself takes the first of the eight places. When a further teammate finds no
        // room, the side is marked incomplete, and contains() then asks the map about owners not
        // listed.
        if (side.count_ == side.owners_.size()) {
            side.complete_ = false;
            break;
        }
        side.owners_[side.count_++] = owner;
    }
    return side;
}

std::string Teams::teamName(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(teamNames.size()))
        return {};
    return teamNames[static_cast<size_t>(index)];
}

int32_t Teams::teamFromName(const std::string& name)
{
    for (size_t i = 0; i < teamNames.size(); ++i) {
        if (name == teamNames[i])
            return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace vx
