#pragma once

#include "offline/DefinitionTexts.h"

#include "world/Orders.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class CardDesc;
class HexState;

// How a scripted player uses cards. Its deck is one card of every kind our card set holds; in a
// turn it plays the cards of its hand it can afford and aim, each tried first on its own copy of
// the game so that only cards the rules take are sent, as a careful player would.
class ScriptedCards {
public:
    // One card of each kind of the catalogue ("cards/catalogue"), the seed choosing among the
    // cards of a kind (among the summons, those of mercenaries); in catalogue order of the kinds'
    // first cards. Empty when the catalogue cannot be read.
    static std::vector<std::string> chooseDeck(uint32_t seed);

    // Card descriptors by code as read once (null: unreadable), for the players who look at the
    // same cards every turn of a game; the descriptors are only looked at, never changed. With
    // them the texts of the descriptor files, read once for the cards tried on copies of the game:
    // each try reads its descriptor afresh.
    struct Descriptors : std::map<std::string, std::shared_ptr<const CardDesc>, std::less<>> {
        std::shared_ptr<DefinitionTexts> texts = std::make_shared<DefinitionTexts>("cards/");
    };

    // As above, the catalogue's cards read through descriptors.
    static std::vector<std::string> chooseDeck(uint32_t seed, Descriptors& descriptors);
    // The card's descriptor from descriptors, read and kept there the first time.
    static std::shared_ptr<const CardDesc> descriptor(const std::string& code, Descriptors& descriptors);

    // Plays cards from the player's hand on state, the player's private copy of his view, and
    // appends each card the rules took to orders; state then holds their effects. The units state
    // held are never changed: each card is tried on a separate copy, which then takes its place.
    // clientId is the next id the player gives a new unit, advanced by the ids the cards used.
    // Answers the gold the player keeps for later: the cost of the dearest card he could aim but
    // not pay.
    static int32_t play(uint32_t playerId, HexState& state, uint32_t& seed, int32_t& clientId, Orders& orders,
                        int32_t maxCards, Descriptors& descriptors);

    // A copy of the state with units of its own, to try orders on: nothing done to it reaches the
    // state's units.
    static HexState separateCopy(const HexState& state);
};

} // namespace vx
