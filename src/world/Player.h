#pragma once

#include "brask/io/ObjectBinder.h"
#include "world/PlayerCard.h"
#include "brask/PlayerColor.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vx {

// One seat in one game: who plays it, its side and colour, its gold and hand, and the figures the
// game and the account keep about it.
class Player : public Persistable {
    VX_PERSISTABLE(Player)
public:
    // Computer players have the ids firstCpuId to lastCpuId, one per computer seat.
    static constexpr uint32_t firstCpuId = 0x7FFFFFD0;
    static constexpr uint32_t lastCpuId = 0x7FFFFFD7;

    static void bindFields(ObjectBinder<Player>& b);

    static bool isCpuId(uint32_t playerId) { return playerId >= firstCpuId && playerId <= lastCpuId; }
    bool isCpu() const { return isCpuId(id); }

    // Puts the code into the card of that slot, or appends a new card; the hand never holds two
    // cards with one slot through here.
    bool addCard(const std::string& code, uint8_t slot);
    // One more kill of a unit with this name, for the game, the turn and the account.
    void recordKill(const std::string& unitName);
    int32_t totalKills() const;
    int32_t killsOf(const std::string& unitName) const;

    bool hasAssignedStartingLocation = false;
    int32_t location = 0; // number of the player's map slot
    bool dead = false;
    int32_t turnKilled = 0;
    uint32_t id = 0;
    PlayerColor color = PlayerColor::Neutral;
    int32_t team = 0;
    int32_t hqId = 0;
    bool cpu = false;
    int32_t ai = 0;
    // Figures of the current turn; not stored.
    int32_t turnKills = 0;
    int32_t turnUnitsLost = 0;
    int32_t turnGoldEarned = 0;
    int32_t turnSpare = 0;
    int32_t turnVictoryPoints = 0;
    bool surrendered = false;
    bool forfeited = false;
    int32_t gold = 0;
    std::vector<PlayerCard> cards; // in the order of addition
    int32_t victoryPoints = 0;
    uint32_t goldEarned = 0;
    std::map<std::string, int32_t> kills; // per unit name
    int32_t unitsLost = 0;
    int32_t lastTurnSubmitted = 0;
    // Account figures sent along by the server; the game raises some of them.
    int32_t wins = 0;
    int32_t losses = 0;
    int32_t rank = 0;
    int32_t accountKills = 0;
    int32_t accountLegendary = 0;
    int32_t accountVictoryPoints = 0;
    int32_t accountSurrenders = 0;
    int32_t accountForfeits = 0;
    bool killTeammatesOnDeath = false;
};

} // namespace vx
