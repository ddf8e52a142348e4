/*
 * Answers a deck request with one deck drawn from the game's seed mixed with the player's id, so
 * players draw from different seeds.
 */
#include "offline/OfflineDecks.h"

#include "offline/ScriptedCards.h"

namespace vx {

bool OfflineDecks::getPlayerDecks(uint32_t playerId, std::vector<std::vector<std::string>>& decks)
{
    std::vector<std::string> deck = ScriptedCards::chooseDeck(seed_ ^ playerId, *descriptors_);
    if (deck.empty())
        return false;
    decks = {std::move(deck)};
    return true;
}

} // namespace vx
