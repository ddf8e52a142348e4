/*
 * Chooses a scripted player's deck and plays his hand by trial. chooseDeck draws one catalogue
 * card of each kind. For each held card, play has targetsOf list the units to aim at and
 * candidates build the ways to use it, then applies these to copies of the state until one is
 * accepted. That copy becomes the state for the next card, so the orders are listed in the
 * sequence in which they worked. Draws move a seed on, so their number and order decide what a
 * given seed leads to.
 */
#include "offline/ScriptedCards.h"

#include "brask/io/PersistableFactory.h"
#include "world/GameRandom.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/UnitIdMap.h"
#include "world/cards/AirliftCard.h"
#include "world/cards/AirliftDesc.h"
#include "world/cards/ArtilleryCard.h"
#include "world/cards/ArtilleryDesc.h"
#include "world/cards/BuffCard.h"
#include "world/cards/BuffDesc.h"
#include "world/cards/CaptureCard.h"
#include "world/cards/CaptureDesc.h"
#include "world/cards/CardCatalogue.h"
#include "world/cards/HealCard.h"
#include "world/cards/HealDesc.h"
#include "world/cards/ReplaceCard.h"
#include "world/cards/ReplaceDesc.h"
#include "world/cards/SummonCard.h"
#include "world/cards/SummonDesc.h"
#include "world/cards/TrainingCard.h"
#include "world/cards/TrainingDesc.h"
#include "world/cards/TransportCard.h"
#include "world/cards/TransportDesc.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <typeindex>
#include <typeinfo>

namespace vx {

namespace {

// Cards tried on copies in one turn at most; each try copies the game.
constexpr int32_t maxTrials = 24;
// Targets of one kind looked at for one card.
constexpr size_t maxTargets = 6;

using UnitList = std::vector<std::shared_ptr<Unit>>;

// The units the player may aim a card at, each list in the state's order turned to start at the
// seed's pick, and cut short.
struct Targets {
    UnitList own;     // his units in play, his headquarters last
    UnitList enemies; // units of other sides he sees
};

// Turning before cutting gives units late in the list a chance to be looked at: with 8 units and a
// pick of 3, those at 3, 4, 5, 6, 7 and 0 are kept. A list of one or none draws nothing and leaves
// the seed as it was.
void rotate(UnitList& units, uint32_t& seed)
{
    if (units.size() > 1)
        std::rotate(units.begin(), units.begin() + GameRandom::next(seed, static_cast<uint32_t>(units.size())),
                    units.end());
    if (units.size() > maxTargets)
        units.resize(maxTargets);
}

// Sorts the units that are not destroyed; those of teammates and of player 0 land in neither list.
// Visibility is not checked here, so the state passed in should hold only what the player may see.
Targets targetsOf(uint32_t playerId, HexState& state, uint32_t& seed)
{
    Targets targets;
    const Player* const me = state.findPlayer(playerId);
    std::shared_ptr<Unit> hq;
    for (const auto& unit : state.units) {
        if (unit->isDestroyed())
            continue;
        if (unit->playerId == playerId) {
            // The headquarters is held back and added after the cut, so it is never dropped; the
            // own list can therefore reach 7 units.
            if (me && unit->id == me->hqId)
                hq = unit;
            else
                targets.own.push_back(unit);
        } else if (unit->playerId != 0 && !state.getTeams().areTeammates(static_cast<int32_t>(unit->playerId),
                                                  static_cast<int32_t>(playerId))) {
            targets.enemies.push_back(unit);
        }
    }
    // Both lists draw from the same seed, so swapping these two lines would change the picks for a
    // given seed.
    rotate(targets.own, seed);
    rotate(targets.enemies, seed);
    if (hq)
        targets.own.push_back(hq);
    return targets;
}

// Map hexes around the centre up to the radius, nearest first, on which no unit stands.
std::vector<HexCoord> freeHexesAround(const HexState& state, const HexCoord& centre, int32_t radius)
{
    std::vector<HexCoord> hexes;
    const std::shared_ptr<HexMap> map = currentMap();
    if (!map)
        return hexes;
    // Each pass scans the square around the centre but keeps only hexes at exactly this distance,
    // which puts the nearest first and finds none twice. At distance 1 that is 9 coordinates, of
    // which the centre drops out.
    for (int32_t distance = 1; distance <= radius; ++distance) {
        for (int32_t x = centre.x - distance; x <= centre.x + distance; ++x) {
            for (int32_t y = centre.y - distance; y <= centre.y + distance; ++y) {
                const HexCoord hex(x, y);
                if (HexCoord::distance(centre, hex) != distance || !map->hasHex(hex))
                    continue;
                // Any unit in the list blocks its hex, a destroyed one too.
                const bool taken = std::any_of(state.units.begin(), state.units.end(),
                                               [&](const auto& unit) { return unit->position == hex; });
                if (!taken)
                    hexes.push_back(hex);
            }
        }
    }
    return hexes;
}

std::vector<uint32_t> idsOf(const Unit& unit) { return {static_cast<uint32_t>(unit.id)}; }

// Every way the player might play the card, most promising first; the ids of new units start at
// clientId.
std::vector<std::shared_ptr<Card>> candidates(const CardDesc& desc, const HexState& state, const Targets& targets,
                                              int32_t clientId)
{
    // A card of a kind not tested below yields no ways, and play then passes over it.
    std::vector<std::shared_ptr<Card>> cards;
    const auto eachUnit = [&](const UnitList& units, const std::function<std::shared_ptr<Card>(const Unit&)>& make) {
        for (const auto& unit : units)
            cards.push_back(make(*unit));
    };
    if (dynamic_cast<const AirliftDesc*>(&desc)) {
        // The first free hex beside each own unit, found once for every unit flown next to it.
        std::vector<std::optional<HexCoord>> landing;
        landing.reserve(targets.own.size());
        for (const auto& anchor : targets.own) {
            const std::vector<HexCoord> hexes = freeHexesAround(state, anchor->position, 1);
            landing.push_back(hexes.empty() ? std::nullopt : std::optional<HexCoord>(hexes.front()));
        }
        for (const auto& unit : targets.own) {
            // Pairs every own unit with every other as its landing place. Seven own units can give
            // 7 x 6 = 42 ways, more than the 24 trials of a turn, so the later pairs may go
            // untried.
            for (size_t a = 0; a < targets.own.size(); ++a) {
                if (targets.own[a] == unit || !landing[a])
                    continue;
                auto card = std::make_shared<AirliftCard>();
                card->moves.emplace_back(unit->id, *landing[a]);
                cards.push_back(card);
            }
        }
    } else if (dynamic_cast<const ArtilleryDesc*>(&desc)) {
        eachUnit(targets.enemies, [](const Unit& unit) {
            auto card = std::make_shared<ArtilleryCard>();
            card->coord = unit.position;
            return card;
        });
    } else if (const auto* buff = dynamic_cast<const BuffDesc*>(&desc)) {
        const auto make = [](const Unit& unit) {
            auto card = std::make_shared<BuffCard>();
            card->units = idsOf(unit);
            return card;
        };
        // The side the buff is meant for comes first; the other side is reached only when every
        // way before it was refused.
        eachUnit(buff->enemy ? targets.enemies : targets.own, make);
        eachUnit(buff->enemy ? targets.own : targets.enemies, make);
    } else if (dynamic_cast<const CaptureDesc*>(&desc)) {
        // Hiring takes the other sides' mercenaries: units that live a number of turns.
        UnitList mercenaries;
        std::copy_if(targets.enemies.begin(), targets.enemies.end(), std::back_inserter(mercenaries),
                     [](const auto& unit) { return unit->transitory && !unit->hero; });
        eachUnit(mercenaries, [](const Unit& unit) {
            auto card = std::make_shared<CaptureCard>();
            card->unitIds = idsOf(unit);
            return card;
        });
    } else if (dynamic_cast<const HealDesc*>(&desc)) {
        UnitList hurt;
        // Healing is aimed at damaged units only, so with all units at full hitpoints there is no
        // way to play the card.
        std::copy_if(targets.own.begin(), targets.own.end(), std::back_inserter(hurt),
                     [](const auto& unit) { return unit->remainingHp < unit->hitpoints; });
        eachUnit(hurt, [](const Unit& unit) {
            auto card = std::make_shared<HealCard>();
            card->unitIds = idsOf(unit);
            return card;
        });
    } else if (dynamic_cast<const TrainingDesc*>(&desc)) {
        eachUnit(targets.own, [](const Unit& unit) {
            auto card = std::make_shared<TrainingCard>();
            card->unitIds = idsOf(unit);
            return card;
        });
    } else if (dynamic_cast<const ReplaceDesc*>(&desc)) {
        // All these ways carry the same new id. They do not clash, because play accepts at most
        // one of them and then moves clientId on.
        eachUnit(targets.own, [clientId](const Unit& unit) {
            auto card = std::make_shared<ReplaceCard>();
            card->oldUnitId = static_cast<uint32_t>(unit.id);
            card->newUnitId = static_cast<uint32_t>(clientId);
            return card;
        });
    } else if (dynamic_cast<const TransportDesc*>(&desc)) {
        eachUnit(targets.own, [clientId](const Unit& unit) {
            auto card = std::make_shared<TransportCard>();
            card->passengerId = static_cast<uint32_t>(unit.id);
            card->transportId = static_cast<uint32_t>(clientId);
            return card;
        });
    } else if (const auto* summon = dynamic_cast<const SummonDesc*>(&desc)) {
        for (const auto& anchor : targets.own) {
            const std::vector<HexCoord> hexes = freeHexesAround(state, anchor->position, 1);
            // Each summoned unit needs a free hex of its own beside the anchor; without this check
            // hexes[i] below could run past the end.
            if (hexes.size() < summon->units.size())
                continue;
            auto card = std::make_shared<SummonCard>();
            // The units get consecutive ids: three units from clientId 100 take 100, 101 and 102,
            // and newIds then moves the next free id to 103.
            for (size_t i = 0; i < summon->units.size(); ++i)
                card->hexes.emplace_back(clientId + static_cast<int32_t>(i), hexes[i]);
            cards.push_back(card);
        }
    }
    return cards;
}

// The ids of new units a card gives.
int32_t newIds(const Card& card)
{
    // Has to agree with the ids candidates hands out; a smaller number would let a later card use
    // an id already given.
    if (const auto* summon = dynamic_cast<const SummonCard*>(&card))
        return static_cast<int32_t>(summon->hexes.size());
    return dynamic_cast<const ReplaceCard*>(&card) || dynamic_cast<const TransportCard*>(&card) ? 1 : 0;
}

bool holdsSlot(const HexState& state, uint32_t playerId, int32_t slot)
{
    const Player* const player = state.findPlayer(playerId);
    // A player no longer in the state holds nothing, so play counts the card as gone from his
    // hand.
    return player && std::any_of(player->cards.begin(), player->cards.end(),
                                 [slot](const PlayerCard& card) { return card.slot == slot; });
}

} // namespace

// Whatever the first reading leaves is stored, null included, so a code without a usable
// descriptor is not read again for each player or turn.
std::shared_ptr<const CardDesc> ScriptedCards::descriptor(const std::string& code, Descriptors& descriptors)
{
    auto known = descriptors.find(code);
    if (known == descriptors.end()) {
        std::shared_ptr<CardDesc> read;
        CardDesc::restore(code, read);
        known = descriptors.emplace(code, std::move(read)).first;
    }
    return known->second;
}

std::vector<std::string> ScriptedCards::chooseDeck(uint32_t seed)
{
    Descriptors descriptors;
    return chooseDeck(seed, descriptors);
}

// The seed is a copy, so the caller's value does not move. The deck is empty when the catalogue
// cannot be restored or yields no descriptor.
std::vector<std::string> ScriptedCards::chooseDeck(uint32_t seed, Descriptors& descriptors)
{
    std::shared_ptr<CardCatalogue> catalogue;
    if (!PersistableFactory::instance()->restore("cards/catalogue", catalogue) || !catalogue)
        return {};
    // The catalogue's cards by kind, kinds in the order they first appear.
    std::vector<std::type_index> kinds;
    std::map<std::type_index, std::vector<std::string>> byKind;
    std::vector<std::string> mercenaries;
    for (const std::string& code : catalogue->cards) {
        const std::shared_ptr<const CardDesc> desc = descriptor(code, descriptors);
        if (!desc)
            continue;
        // Taken from the object behind the pointer, so it names the derived kind; the pointer's
        // own type would be the same for all cards.
        const std::type_index kind(typeid(*desc));
        // The order is kept in a list because the map sorts by type_index, whose order the
        // language does not fix. Drawing in the map's order could give another deck for the same
        // seed.
        if (!byKind.contains(kind))
            kinds.push_back(kind);
        byKind[kind].push_back(code);
        // Summoned units that live a number of turns are mercenaries the other players' hiring
        // cards can take: the summons of the deck are chosen among those.
        const auto* summon = dynamic_cast<const SummonDesc*>(desc.get());
        if (summon && summon->transitory)
            mercenaries.push_back(code);
    }
    // With no such summons in the catalogue, all the summons stay in the draw.
    if (!mercenaries.empty())
        byKind[typeid(SummonDesc)] = mercenaries;
    std::vector<std::string> deck;
    for (const std::type_index& kind : kinds) {
        const std::vector<std::string>& codes = byKind[kind];
        // A kind is listed only together with its first code, so codes is never empty here.
        deck.push_back(codes[GameRandom::next(seed, static_cast<uint32_t>(codes.size()))]);
    }
    return deck;
}

HexState ScriptedCards::separateCopy(const HexState& state)
{
    // Whole copies down to buffs and passengers: a card tried on the copy leaves the state's units
    // as they were, and these may be readings other views share.
    HexState copy = state;
    // Copying the state copies only the pointers to its units, so each one is replaced by a clone
    // of its own.
    for (auto& unit : copy.units)
        unit = deepCloneUnit(*unit);
    return copy;
}

int32_t ScriptedCards::play(uint32_t playerId, HexState& state, uint32_t& seed, int32_t& clientId, Orders& orders,
                            int32_t maxCards, Descriptors& descriptors)
{
    const Player* const me = state.findPlayer(playerId);
    if (!me)
        return 0;
    // Copied because an accepted card replaces the state during the loop, and the player's own
    // card list is replaced with it. For the same reason the player is looked up again for each
    // card.
    const std::vector<PlayerCard> hand = me->cards;
    // Named so that it lives until play returns; a temporary would end before the first trial.
    const DefinitionTexts::Use texts(descriptors.texts);
    int32_t trials = 0;
    int32_t played = 0;
    int32_t saving = 0;
    for (const PlayerCard& held : hand) {
        if (played >= maxCards || trials >= maxTrials)
            break;
        const Player* const player = state.findPlayer(playerId);
        if (!player)
            continue;
        const std::shared_ptr<const CardDesc> desc = descriptor(held.code, descriptors);
        if (!desc)
            continue;
        const Targets targets = targetsOf(playerId, state, seed);
        const std::vector<std::shared_ptr<Card>> ways = candidates(*desc, state, targets, clientId);
        if (ways.empty())
            continue;
        // Checked after the ways, so a card that has no target now does not make the player save.
        // The result is the dearest such card, not the sum: with 50 gold and cards at 80 and 120,
        // play returns 120 if neither becomes affordable.
        if (desc->cost > player->gold) {
            saving = std::max(saving, desc->cost);
            continue;
        }
        for (const auto& card : ways) {
            // The count runs over the whole hand, not per card: tries 0 to 23 go ahead, the next
            // one stops here, and the outer loop then ends too.
            if (trials++ >= maxTrials)
                break;
            // Set before apply, since the card tried here is the same object that goes into the
            // orders.
            card->cardCode = held.code;
            card->cardSlot = held.slot;
            HexState trial = separateCopy(state);
            UnitIdMap ids;
            PlaybackEvents events;
            KillList kills;
            // A copy, so neither a refused nor an accepted try moves the caller's seed; only the
            // target picks do.
            uint32_t trialSeed = seed;
            // Taken when the card left the hand: every refusal leaves it there.
            if (!card->apply(playerId, trial, ids, events, kills, trialSeed) || holdsSlot(trial, playerId, held.slot))
                continue;
            // The accepted copy carries the card's effects, so the next card is checked against
            // the gold and units that are left. clientId moves only here, which lets refused tries
            // reuse their ids.
            state = std::move(trial);
            clientId += newIds(*card);
            orders.orders.push_back(card);
            ++played;
            break;
        }
    }
    return saving;
}

} // namespace vx
