#include "offline/ScriptedPlayer.h"

#include "offline/ScriptedCards.h"
#include "offline/ViewReader.h"

#include "brask/io/DocumentText.h"

#include "brask/io/PersistableFactory.h"
#include "world/BuyUnitOrder.h"
#include "world/Capturable.h"
#include "world/GameRandom.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/PathFinder.h"
#include "world/SetDeckOrder.h"
#include "world/UnitOrder.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace vx {

namespace {

// A unit that will be somewhere this turn: one of the player's units, or one he is buying now
// (known by the id the player gave it).
struct Mover {
    std::shared_ptr<Unit> unit;
    int32_t orderId = 0;
};

// Picks one of the candidates nearest to the hex; the seed decides ties. -1 for none.
template <class Candidates, class PositionOf>
int pickNearest(const Candidates& candidates, PositionOf positionOf, const HexCoord& from, uint32_t& seed)
{
    int best = std::numeric_limits<int>::max();
    std::vector<int> nearest;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const int distance = HexCoord::distance(from, positionOf(candidates[i]));
        if (distance < best) {
            best = distance;
            nearest.clear();
        }
        if (distance == best)
            nearest.push_back(static_cast<int>(i));
    }
    if (nearest.empty())
        return -1;
    return nearest[GameRandom::next(seed, static_cast<uint32_t>(nearest.size()))];
}

bool isArmed(const Unit& unit)
{
    if (!unit.weapon)
        return false;
    return std::any_of(unit.weapon->damage.begin(), unit.weapon->damage.end(),
                       [](const auto& entry) { return entry.second.high > 0; });
}

// The map's slot of that number, looked at where it is (findSlot hands out a copy), or null.
const PlayerSlot* slotOf(const HexMap& map, int32_t number)
{
    const auto slot = std::find_if(map.slots.begin(), map.slots.end(),
                                   [number](const PlayerSlot& s) { return s.slot == number; });
    return slot != map.slots.end() ? &*slot : nullptr;
}

bool canWalk(const Unit& unit)
{
    return !unit.stationary && unit.unitType != UnitType::Building && !unit.pow && !unit.isDestroyed() &&
           unit.canMove() && !unit.movementCosts().empty();
}

} // namespace

bool ScriptedPlayer::makeOrders(const std::string& viewText, int32_t turn, std::string& ordersText,
                                std::string& error) const
{
    HexState view;
    return ordersFrom(DocumentText::read(viewText, view), view, turn, ordersText, error, nullptr);
}

bool ScriptedPlayer::makeOrders(const LocalGame::PlainView& view, ViewReader& reader, int32_t turn,
                                std::string& ordersText, std::string& error, PathFinder* finder) const
{
    // The player only looks at the units of his view: the cards he tries work on copies.
    HexState state;
    return ordersFrom(reader.readToLookAt(view, state), state, turn, ordersText, error, finder);
}

bool ScriptedPlayer::ordersFrom(bool read, HexState& view, int32_t turn, std::string& ordersText,
                                std::string& error, PathFinder* finder) const
{
    if (!read) {
        error = "the view of player " + std::to_string(playerId_) + " cannot be read";
        return false;
    }
    Orders orders = decide(view, turn, true, finder);
    ordersText = DocumentText::write(orders);
    return true;
}

Orders ScriptedPlayer::decide(HexState& view, int32_t turn) const
{
    return decide(view, turn, false, nullptr);
}

Orders ScriptedPlayer::decide(HexState& view, int32_t turn, bool viewIsSpare, PathFinder* finder) const
{
    Orders orders;
    const Player* const me = view.findPlayer(playerId_);
    if (!me || me->dead || view.gameOver || !currentMap())
        return orders;
    // One stream of draws per player and turn, whatever the other players do.
    uint32_t seed = seed_ ^ (playerId_ * 0x9E3779B9u) ^ (static_cast<uint32_t>(turn) * 0x85EBCA6Bu);
    GameRandom::step(seed);
    // The ids of the units in the view, sorted.
    std::vector<int32_t> viewIds;
    viewIds.reserve(view.units.size());
    for (const auto& unit : view.units)
        viewIds.push_back(unit->id);
    std::sort(viewIds.begin(), viewIds.end());
    // The player's own copy of the game takes his cards as they are played: a view read for this
    // turn alone serves as it.
    HexState copy;
    if (!viewIsSpare)
        copy = ScriptedCards::separateCopy(view);
    HexState& game = viewIsSpare ? view : copy;
    int32_t clientId = view.nextId;
    const int32_t kept = ScriptedCards::play(playerId_, game, seed, clientId, orders, maxCardsPerTurn, *descriptors_);
    buyUnits(game, kept, seed, clientId, orders);
    // The deck for the game, chosen as the client's deck dialog sends it.
    if (turn == 1) {
        auto deck = std::make_shared<SetDeckOrder>();
        // The catalogue and every card's descriptor: their texts serve the card tries to come.
        const DefinitionTexts::Use texts(descriptors_->texts);
        deck->deck = ScriptedCards::chooseDeck(seed_ ^ playerId_, *descriptors_);
        if (!deck->deck.empty())
            orders.orders.push_back(deck);
    }
    moveUnits(game, viewIds, seed, orders, finder);
    return orders;
}

void ScriptedPlayer::buyUnits(HexState& view, int32_t kept, uint32_t& seed, int32_t& clientId, Orders& orders) const
{
    const Player* const me = view.findPlayer(playerId_);
    const std::shared_ptr<HexMap> map = currentMap();
    std::shared_ptr<Unit> hq;
    const PlayerSlot* slot = nullptr;
    if (!view.findUnit(me->hqId, hq) || hq->playerId != playerId_ || !(slot = slotOf(*map, me->location)))
        return;

    // What the headquarters sells that can fight, by its own sample.
    struct Ware {
        const std::string* definition;
        const Unit* sample;
    };
    std::vector<Ware> wares;
    for (const std::string& name : hq->getPurchaseList()) {
        std::string definition = "units/" + name;
        auto known = samples_.find(definition);
        if (known == samples_.end()) {
            // Read once a game: the definitions do not change while it runs.
            std::shared_ptr<Unit> sample;
            if (PersistableFactory::instance()->restore(definition, sample) && sample && isArmed(*sample)) {
                sample->playerId = playerId_;
                sample->id = 0;
            } else {
                sample.reset();
            }
            known = samples_.emplace(std::move(definition), std::move(sample)).first;
        }
        if (known->second)
            wares.push_back({&known->first, known->second.get()});
    }

    // Starting hexes where the insertion takes the unit, as the purchase judges them.
    std::set<HexCoord> used;
    int32_t gold = me->gold - kept;
    for (int32_t bought = 0; bought < maxPurchasesPerTurn; ++bought) {
        std::vector<const Ware*> affordable;
        for (const Ware& ware : wares) {
            if (ware.sample->cost <= gold)
                affordable.push_back(&ware);
        }
        if (affordable.empty())
            return;
        const Ware& choice = *affordable[GameRandom::next(seed, static_cast<uint32_t>(affordable.size()))];
        std::vector<HexCoord> free;
        for (const HexCoord& hex : slot->region.hexes) {
            if (!used.contains(hex) && view.canInsertUnit(hex, *choice.sample, 0))
                free.push_back(hex);
        }
        if (free.empty())
            return;
        const HexCoord hex = free[GameRandom::next(seed, static_cast<uint32_t>(free.size()))];
        used.insert(hex);
        gold -= choice.sample->cost;
        orders.orders.push_back(std::make_shared<BuyUnitOrder>(hq->id, clientId++, *choice.definition, hex));
    }
}

void ScriptedPlayer::moveUnits(HexState& view, const std::vector<int32_t>& viewIds, uint32_t& seed, Orders& orders,
                               PathFinder* finder) const
{
    const std::shared_ptr<HexMap> map = currentMap();
    const Teams& teams = view.getTeams();
    const auto enemyOwner = [&](uint32_t owner) {
        return owner != 0 && !teams.areTeammates(static_cast<int32_t>(owner), static_cast<int32_t>(playerId_));
    };

    std::vector<Mover> movers;
    std::vector<std::shared_ptr<Unit>> enemies;
    std::vector<std::shared_ptr<Unit>> places;
    for (const auto& unit : view.units) {
        if (unit->playerId == playerId_ && canWalk(*unit)) {
            if (std::binary_search(viewIds.begin(), viewIds.end(), unit->id))
                movers.push_back({unit, unit->id});
        }
        else if (enemyOwner(unit->playerId) && !unit->pow && !unit->isDestroyed())
            enemies.push_back(unit);
        if (dynamic_cast<const Capturable*>(unit.get()) && (unit->playerId == 0 || enemyOwner(unit->playerId)))
            places.push_back(unit);
    }
    // Units bought this turn move this turn too, by the ids the purchases gave them.
    for (const auto& order : orders.orders) {
        const auto* buy = dynamic_cast<const BuyUnitOrder*>(order.get());
        std::shared_ptr<Unit> unit;
        if (!buy || !PersistableFactory::instance()->restore(buy->unitDef, unit) || !unit)
            continue;
        unit->id = buy->unitId;
        unit->playerId = playerId_;
        unit->position = buy->position;
        if (canWalk(*unit))
            movers.push_back({unit, buy->unitId});
    }
    // The headquarters of the enemies still in the game, for when no enemy is in sight.
    std::vector<HexCoord> headquarters;
    for (const Player& player : view.players) {
        if (player.dead || !enemyOwner(player.id))
            continue;
        if (const PlayerSlot* slot = slotOf(*map, player.location))
            headquarters.push_back(slot->pos);
    }

    // One finder for every mover: the map is indexed once, the units are copied once. A finder
    // handed in over another map is not used.
    std::optional<PathFinder> own;
    if (finder && &finder->map() == static_cast<const StepTerrainSource*>(map.get())) {
        finder->setUnits(view.units);
    } else {
        finder = &own.emplace(view.units, *map);
    }
    std::vector<std::shared_ptr<Order>> unitOrders;
    for (const Mover& mover : movers) {
        const Unit& unit = *mover.unit;
        HexCoord goal;
        int32_t target = 0;
        const auto positionOf = [](const std::shared_ptr<Unit>& u) { return u->position; };
        // Infantry takes places, one infantry unit to each.
        const int place = unit.unitType == UnitType::Infantry ? pickNearest(places, positionOf, unit.position, seed) : -1;
        if (place >= 0) {
            goal = places[static_cast<size_t>(place)]->position;
            places.erase(places.begin() + place);
        } else if (const int enemy = pickNearest(enemies, positionOf, unit.position, seed); enemy >= 0) {
            goal = enemies[static_cast<size_t>(enemy)]->position;
            target = enemies[static_cast<size_t>(enemy)]->id;
        } else if (const int home = pickNearest(headquarters, [](const HexCoord& h) { return h; }, unit.position, seed);
                   home >= 0) {
            goal = headquarters[static_cast<size_t>(home)];
        } else {
            continue;
        }
        std::vector<HexCoord> route;
        if (goal == unit.position)
            continue;
        finder->setMover(unit, true);
        if (!finder->findPath(unit.position, route, goal) || route.empty())
            continue;
        unitOrders.push_back(std::make_shared<UnitOrder>(mover.orderId, route, target,
                                                         target ? MovementMode::PathTarget : MovementMode::Path));
    }
    orders.orders.insert(orders.orders.end(), unitOrders.begin(), unitOrders.end());
}

} // namespace vx
