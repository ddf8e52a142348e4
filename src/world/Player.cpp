/*
 * Binds a player's fields to their stored names and keeps its hand of cards and its kill counts.
 * Kills by unit name live in one map, which recordKill fills and both queries read, so the game's
 * total is summed on demand and has no field of its own. turnKills and the other figures of the
 * current turn are left unbound and so are not written with the player.
 */
#include "world/Player.h"

#include "brask/Trace.h"
#include "world/NameBinder.h"
#include "world/PlayerAiType.h"

namespace vx {

VX_DEFINE_PERSISTABLE(Player)
VX_REGISTER_PERSISTABLE(Player)

void Player::bindFields(ObjectBinder<Player>& b)
{
    // Colour and ai pass through name functions, so they are kept as words. For ai only 0 survives
    // the round trip: 3 is written as "unknown", which parsePlayerAiType refuses.
    b.bind("id", &Player::id)
        .bind("team", &Player::team)
        .add(std::make_unique<NameBinder<Player, PlayerColor>>("color", &Player::color, playerColorName,
                                                               parsePlayerColor, overrideKey))
        .add(std::make_unique<NameBinder<Player, int32_t>>("ai", &Player::ai, playerAiTypeName, parsePlayerAiType))
        .bind("cpu", &Player::cpu)
        .bind("dead", &Player::dead)
        .bind("turnKilled", &Player::turnKilled)
        .bind("gold", &Player::gold)
        .bind("location", &Player::location)
        .bind("hasAssignedStartingLocation", &Player::hasAssignedStartingLocation)
        .bind("hqId", &Player::hqId)
        .bind("victoryPoints", &Player::victoryPoints)
        .bind("goldEarned", &Player::goldEarned)
        .bind("kills", &Player::kills)
        .bind("unitsLost", &Player::unitsLost)
        .bind("lastTurnSubmitted", &Player::lastTurnSubmitted)
        .bind("wins", &Player::wins)
        .bind("losses", &Player::losses)
        .bind("rank", &Player::rank)
        .bind("accountKills", &Player::accountKills)
        .bind("accountLegendary", &Player::accountLegendary)
        .bind("accountVictoryPoints", &Player::accountVictoryPoints)
        .bind("accountSurrenders", &Player::accountSurrenders)
        .bind("accountForfeits", &Player::accountForfeits)
        .bind("killTeammatesOnDeath", &Player::killTeammatesOnDeath)
        .bind("cards", &Player::cards);
}

bool Player::addCard(const std::string& code, uint8_t slot)
{
    for (PlayerCard& card : cards) {
        if (card.slot != slot)
            continue;
        // A card with an empty code counts as a free slot and is filled silently; a code already
        // there is overwritten too, but leaves a trace.
        if (!card.code.empty())
            Trace::print("replacing existing card while adding!");
        card.code = code;
        return true;
    }
    cards.emplace_back(slot, code);
    return true;
}

void Player::recordKill(const std::string& unitName)
{
    // A name not yet in the map starts at 0, so its first kill makes it 1.
    ++kills[unitName];
    ++turnKills;
    ++accountKills;
}

int32_t Player::totalKills() const
{
    int32_t total = 0;
    for (const auto& [name, count] : kills)
        total += count;
    return total;
}

int32_t Player::killsOf(const std::string& unitName) const
{
    // Looking up with find keeps the map unchanged: a name never killed gives 0 and gains no
    // entry.
    const auto found = kills.find(unitName);
    return found == kills.end() ? 0 : found->second;
}

} // namespace vx
