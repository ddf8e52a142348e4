/*
 * Plays one turn on `state`. Turn 0 sets up the board; a later turn applies the orders, then
 * surrenders, mission units and computer purchases, then runs the ticks and picks a winner if the
 * game ends. `random` is loaded from the state and stored back at the end, so the draws must keep
 * their number and order for a turn to come out the same again. Kills made by orders and ticks are
 * settled in eliminatePlayers, which turns them into removals, awards and eliminations. Units
 * taken out are remembered until the next turn starts, so that a running tick skips them.
 */
#include "world/HexTurner.h"

#include "brask/Trace.h"
#include "brask/VxError.h"
#include "brask/io/PersistableFactory.h"
#include "world/AwardRules.h"
#include "world/GameParameters.h"
#include "world/GoldMineUnit.h"
#include "world/HexMap.h"
#include "world/PlaybackAddUnit.h"
#include "world/PlaybackMessage.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/TurnContext.h"
#include "world/UnitHexIndex.h"
#include "world/UnitIdMap.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <set>

namespace vx {

namespace {

// The set-up seed: one value 0 to 32767 of a small generator seeded with the time in seconds.
uint32_t clockSeed()
{
    uint32_t seed = static_cast<uint32_t>(std::time(nullptr));
    // Unsigned arithmetic wraps modulo 2^32, so a large clock value needs no special care.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFFu;
}

std::string turnsText(int32_t n, const char* one, const char* many)
{
    return std::to_string(n) + (n == 1 ? one : many);
}

std::string playerMarker(uint32_t playerId)
{
    return "?player=" + std::to_string(playerId);
}

void message(PlaybackEvents& events, int32_t tick, uint32_t playerId, const std::string& text)
{
    events.push_back(std::make_shared<PlaybackMessage>(tick, static_cast<int32_t>(playerId), text, "", 0));
}

// A copy of a unit with a weapon of its own. A plain copy shares the weapon, whose shot rhythm is
// state: a map's scheduled unit, the unit in play and its playback copy must not fire as one.
std::shared_ptr<Unit> separateCopy(const Unit& unit)
{
    std::shared_ptr<Unit> copy = cloneUnit(unit);
    if (copy && copy->weapon)
        copy->weapon = std::make_shared<Weapon>(*copy->weapon);
    return copy;
}

} // namespace

// Keyed by the name of a unit scheduled on the map; makeRandomUnit draws one definition from the
// list. A name that is not a key stands for itself.
const std::map<std::string, std::vector<std::string>>& HexTurner::randomPicks()
{
    static const std::map<std::string, std::vector<std::string>> picks{
        {"random1", {"units/heavytank", "units/fighter", "units/recon", "units/lighttank", "units/aahalftrack"}},
        {"random2", {"units/heavytank", "units/heli", "units/fighter"}},
        {"random3",
         {"units/tankhero", "units/techheavytank", "units/reconhero", "units/marksmanartillery", "units/aahalftrack"}},
        {"random4", {"units/heavytankhero", "units/fighterhero", "units/helihero", "units/artilleryhero", "units/aahero"}},
    };
    return picks;
}

// The local pointer is released on return, so the reference depends on another owner of the map.
// During a turn that owner is heldMap in processTurn.
HexMap& HexTurner::map() const
{
    const std::shared_ptr<HexMap> current = currentMap();
    if (!current)
        throw VxError("no current map");
    return *current;
}

// Matches the slot's own number, not its place in the list, and gives null when no slot has it.
// The pointer leads into the map's slots, so it lasts no longer than they do.
const PlayerSlot* HexTurner::findSlot(int32_t slotNumber) const
{
    for (const PlayerSlot& slot : map().slots) {
        if (slot.slot == slotNumber)
            return &slot;
    }
    return nullptr;
}

// --- Processing ---

bool HexTurner::processTurn(const PlayerOrders& orders, PlaybackEvents& events, std::vector<int32_t>& eliminatedOut)
{
    // Reset before the first way out, so that a failed call does not leave the previous turn's
    // result standing.
    eliminatedPlayerIds.clear();
    gameOver = false;
    if (!state) {
        Trace::print("process turn failed: %s", "no game state");
        return false;
    }
    if (!displayFactory)
        displayFactory = state->getDisplayFactory();
    // The set holds bare addresses and keptRemoved_ holds the owners that keep those addresses
    // from being reused. They are cleared together: an address left without its owner could match
    // a new unit, which would then be skipped as removed.
    removedThisTurn_.clear();
    keptRemoved_.clear();
    // The map stays as it is while the turn runs: its steps come from a flat table.
    const std::shared_ptr<HexMap> heldMap = currentMap();
    // Declared after heldMap, so it is destroyed first, while the map is still held. This also
    // covers the ways out through an exception.
    std::optional<HexMap::FixedTerrain> fixedTerrain;
    if (heldMap)
        fixedTerrain.emplace(*heldMap);
    bool ok = true;
    try {
        if (turn == 0) {
            // The mask applies to a supplied seed too, so both sources give 0 to 32767.
            const uint32_t r = (setupSeedSource ? setupSeedSource() : clockSeed()) & 0x7FFFu;
            // A seed of 1 gives 69074. Even 32767 gives 2263183928, which fits in 32 bits, so two
            // different seeds never start from the same value.
            random = r * 69069u + 5u;
            placeInitialUnits();
        } else {
            random = state->random;
            ok = runTurn(orders, events);
        }
    } catch (const VxError& error) {
        // Changes made before the throw stay in the state, while `random` and eliminatedOut are
        // not written. Only VxError is handled here; other exceptions pass on to the caller.
        Trace::print("process turn failed: %s", error.what());
        return false;
    }
    eliminatedOut = eliminatedPlayerIds;
    // Also stored when runTurn returns false, unlike after an exception.
    state->random = random;
    return ok;
}

// Returns false only when an order cannot be applied; a finished game returns true. The phases
// that can eliminate players are followed by a check of the living teams, so the later phases are
// skipped once the game is decided.
bool HexTurner::runTurn(const PlayerOrders& orders, PlaybackEvents& events)
{
    gameOver = false;
    state->clearTurnStats();
    // The list is not stored; a state reused from the previous turn must not carry it over.
    state->surrenderedPlayerIds.clear();

    // A player with an empty order list counts as not having submitted, while a computer player
    // counts as present on each turn. This must run before the inactivity checks, which measure
    // the distance from lastTurnSubmitted to this turn.
    for (Player& player : state->players) {
        const bool submitted = std::any_of(orders.begin(), orders.end(), [&](const auto& entry) {
            return entry.first == player.id && !entry.second.orders.empty();
        });
        if (submitted || player.isCpu())
            player.lastTurnSubmitted = turn;
    }
    // Comes after the loop above because giveDefaultDeck picks the players whose lastTurnSubmitted
    // is still 0.
    if (turn == 1 && !state->sealedDeck)
        giveDefaultDeck();

    if (gameOverByInactivity()) {
        setGameOver(GameOutcome::EndCause::Inactivity);
    } else {
        // Only queues forfeits in surrenderedPlayerIds. The players are still in the game while
        // the orders are applied and go out in processSurrenders.
        checkInactivity(events);
        if (!applyOrders(orders, events))
            return false;
        startTurnUnits(events);
        if (gameOverByPlayerCount()) {
            setGameOver(GameOutcome::EndCause::PlayerCount);
        } else {
            processSurrenders(events);
            if (gameOverByPlayerCount()) {
                setGameOver(GameOutcome::EndCause::PlayerCount);
            } else {
                // Mission units come before purchases, so they have first claim on free hexes and
                // on a computer player's gold.
                insertMissionUnits(events);
                buyCpuUnits(events);
                runTicks(events);
                // The order decides which cause is reported when several hold. With a limit of 30,
                // turn 30 is the last one played.
                if (gameOverByPlayerCount())
                    setGameOver(GameOutcome::EndCause::PlayerCount);
                else if (victoryPointsReached())
                    setGameOver(GameOutcome::EndCause::VictoryPoints);
                else if (static_cast<uint32_t>(turn) >= state->turnLimit)
                    setGameOver(GameOutcome::EndCause::TurnLimit);
            }
        }
    }
    if (!gameOver)
        return true;
    // Fills in the winner, which both the state and the award check below read from `outcome`.
    decideWinner();
    state->setGameOver(outcome);
    AwardContext awards = awardContext();
    // Ticks run from 0 to ticksPerTurn - 1, so this tick number lies after all of them.
    checkFlawlessVictory(events, awards, GameParameters::instance()->ticksPerTurn + 1, state->players,
                         outcome.winningTeam);
    return true;
}

void HexTurner::setGameOver(GameOutcome::EndCause cause)
{
    gameOver = true;
    outcome.endCause = cause;
}

// Gives the first stored deck to players who sent no orders on turn 1. Computer players are passed
// over because runTurn has already stamped them. Without serverCalls, or when a player's decks
// cannot be fetched, nothing is added.
void HexTurner::giveDefaultDeck()
{
    if (!serverCalls)
        return;
    for (Player& player : state->players) {
        if (player.lastTurnSubmitted != 0)
            continue;
        std::vector<std::vector<std::string>> decks;
        if (!serverCalls->getPlayerDecks(player.id, decks) || decks.empty())
            continue;
        const std::vector<std::string>& deck = decks.front();
        // The place in the deck is the card's slot number, so an empty name leaves a gap and does
        // not move the later cards. The bound keeps the number within uint8_t, where 256 would
        // wrap to 0.
        for (size_t slot = 0; slot < deck.size() && slot <= 0xFF; ++slot) {
            if (!deck[slot].empty())
                player.addCard(deck[slot], static_cast<uint8_t>(slot));
        }
    }
}

// Merges the players' lists into one sequence, keeping each player's own orders in their given
// order. The draw is among players and not among orders: if A has three orders and B has one, the
// first draw is between two entries, and B drops out once its order is taken.
std::vector<std::pair<uint32_t, std::shared_ptr<Order>>> HexTurner::interleaveOrders(const PlayerOrders& orders)
{
    struct Entry {
        uint32_t playerId;
        const std::vector<std::shared_ptr<Order>>* orders;
        size_t next;
    };
    std::vector<Entry> left;
    for (const auto& [playerId, playerOrders] : orders) {
        if (playerOrders.orders.empty())
            continue;
        // Orders arrive from outside: a list under an id that plays no part in this game is
        // dropped whole, and the players of the game go on.
        if (!state->findPlayer(playerId)) {
            Trace::print("orders of player %d ignored: not in this game", static_cast<int32_t>(playerId));
            continue;
        }
        left.push_back({playerId, &playerOrders.orders, 0});
    }
    std::vector<std::pair<uint32_t, std::shared_ptr<Order>>> sequence;
    while (!left.empty()) {
        // A draw is made even when one list is left. Leaving it out would shift the draws that
        // follow.
        const size_t i = GameRandom::next(random, static_cast<uint32_t>(left.size()));
        Entry& entry = left[i];
        sequence.emplace_back(entry.playerId, (*entry.orders)[entry.next]);
        // Erasing ends the life of the `entry` reference, so this has to be its last use.
        if (++entry.next == entry.orders->size())
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return sequence;
}

// The whole sequence is drawn before the first order is applied, so draws made by the orders
// cannot affect it. A null or failing order stops the rest and makes the turn fail, with the
// earlier orders still applied.
bool HexTurner::applyOrders(const PlayerOrders& orders, PlaybackEvents& events)
{
    std::map<uint32_t, UnitIdMap> idMaps;
    for (const auto& [playerId, order] : interleaveOrders(orders)) {
        // One id map per player, kept across all of that player's orders although other players'
        // orders run in between.
        UnitIdMap& ids = idMaps[playerId];
        KillList kills;
        if (!order || !order->apply(playerId, *state, ids, events, kills, random))
            return false;
        // Settled after each order, so the next one meets a board without the units just killed.
        eliminatePlayers(events, 0, kills);
    }
    return true;
}

// Here true from the unit means that it dies, with 0 for no killer, whereas in the tick passes
// false means that. The loop runs over a copy because startTurn is handed the live list. Deaths
// are settled once all units have started.
void HexTurner::startTurnUnits(PlaybackEvents& events)
{
    KillList kills;
    const Unit::Units units = state->units;
    for (const auto& unit : units) {
        if (unit->startTurn(state->units, state->hexList(), state->players))
            kills.push_back({unit->id, 0});
    }
    eliminatePlayers(events, 0, kills);
}

void HexTurner::runTicks(PlaybackEvents& events)
{
    state->hexList().clear();
    const int32_t ticks = GameParameters::instance()->ticksPerTurn;
    HexMap& hexMap = map();
    // The units by hex while the ticks run; the state reports its insertions and removals to it.
    UnitHexIndex index;
    {
        // Finds the corners of the box around all hexes. Hexes (2,5) and (4,1) give first (2,1)
        // and last (4,5), neither of which has to be on the map. A map without hexes leaves last
        // below first, an empty range.
        HexCoord first(0, 0);
        HexCoord last(-1, -1);
        for (auto it = hexMap.hexes.begin(); it != hexMap.hexes.end(); ++it) {
            const HexCoord& hex = it->first;
            // The first hex sets both corners; otherwise the starting values would stretch a box
            // that does not contain them.
            if (it == hexMap.hexes.begin()) {
                first = hex;
                last = hex;
            }
            first = HexCoord(std::min(first.x, hex.x), std::min(first.y, hex.y));
            last = HexCoord(std::max(last.x, hex.x), std::max(last.y, hex.y));
        }
        index.build(state->units, first, last);
    }
    // Clears the state's pointer on every way out, including the early return and exceptions,
    // because the index is a local that dies with this method. Being declared after the index, it
    // runs before the index is destroyed.
    struct Indexed {
        HexState& state;
        ~Indexed() { state.unitIndex = nullptr; }
    } indexed{*state};
    state->unitIndex = &index;
    // A unit can be taken out without being destroyed, for example when its owner is eliminated,
    // so both tests are needed. The check for an empty set spares the lookup while nothing has
    // been removed.
    const auto active = [&](const std::shared_ptr<Unit>& unit) {
        return !unit->isDestroyed() && (removedThisTurn_.empty() || !removedThisTurn_.contains(unit.get()));
    };
    // The units of the list as a tick begins, in list order: they stay alive through the tick
    // whatever leaves the list. Kept from tick to tick while the list holds the same units, so that
    // a tick neither copies every unit's pointer nor touches its count.
    std::vector<std::shared_ptr<Unit>> listed;
    // The tick's order, as places in listed.
    std::vector<uint32_t> order;
    for (int32_t tick = 0; tick < ticks; ++tick) {
        if (displayFactory)
            displayFactory->setTick(tick);
        // Comparing with both ends also catches a list that only grew or shrank. A unit inserted
        // during a tick is not in listed until the next tick, so it first acts then.
        if (!std::equal(listed.begin(), listed.end(), state->units.begin(), state->units.end()))
            listed.assign(state->units.begin(), state->units.end());
        // Refilled with 0, 1, 2 and so on before each shuffle, so a tick's order does not build on
        // the order of the tick before.
        order.resize(listed.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<uint32_t>(i);
        shuffle(order);
        // New for each tick: a unit still waiting when the tick ends does not keep its claim.
        std::map<int32_t, PendingMove> pending;
        // One pass over the units in this tick's order; kills are settled after every unit, so a
        // unit destroyed earlier in the pass is skipped.
        const auto pass = [&](const auto& step) {
            // Each unit starts with no kills; the list is emptied after every unit that made some.
            KillList kills;
            TurnContext ctx{tick, random, state->units, state->hexList(), state->players, state->getTeams(), hexMap,
                            kills, &index};
            for (const uint32_t place : order) {
                const std::shared_ptr<Unit>& unit = listed[place];
                if (!active(unit))
                    continue;
                // False means that the unit itself dies, recorded with killer 0. Kills it made on
                // others reach the same list through ctx.
                if (!step(unit, ctx))
                    kills.push_back({unit->id, 0});
                // Most units kill nothing in a tick: the call is spared for them.
                if (!kills.empty()) {
                    eliminatePlayers(events, tick, kills);
                    kills.clear();
                }
            }
        };
        // The whole move pass ends before the fire pass begins, so units fire from and at
        // positions that are final for the tick.
        pass([&](const std::shared_ptr<Unit>& unit, TurnContext& ctx) { return moveUnit(unit, ctx, pending); });
        pass([](const std::shared_ptr<Unit>& unit, TurnContext& ctx) { return unit->fireTick(ctx); });
        // Checked after both passes, so units still fire in the tick that decides the game.
        // Leaving here skips endTurn for all units.
        if (gameOverByPlayerCount())
            return;
    }
    const Unit::Units units = state->units;
    for (const auto& unit : units) {
        // True takes the unit out directly: no kill is recorded, nobody is credited and no removal
        // event is sent.
        if (unit->endTurn(state->units, state->players, hexMap))
            takeOutUnit(unit->id);
    }
}

// The unit's own tick runs whether or not its step succeeded, and its result tells whether the
// unit lives on. A waiting unit that is moved later by its blocker has already had its tick and
// does not get a second one.
bool HexTurner::moveUnit(const std::shared_ptr<Unit>& unit, TurnContext& ctx, std::map<int32_t, PendingMove>& pending)
{
    HexCoord hex;
    TerrainType step = TerrainType::Impassable;
    if (unit->advanceMove(state->units, ctx.map, hex, step))
        resolveBlocking(unit, hex, step, ctx, pending);
    return unit->tick(ctx);
}

// Tries one step, then the step of the unit waiting for the hex just left, and so on. If unit 7 is
// blocked by unit 4, pending[4] holds 7's step; when 4 moves later in the tick, 7 is tried at
// once, and after it whoever waits on 7. Two units that block each other both stay waiting. Each
// further round uses up one entry, so the loop ends.
void HexTurner::resolveBlocking(const std::shared_ptr<Unit>& first, const HexCoord& firstHex, TerrainType firstStep,
                                TurnContext& ctx, std::map<int32_t, PendingMove>& pending)
{
    // A chain of waiting units moves one after the other as each blocker leaves.
    std::shared_ptr<Unit> unit = first;
    HexCoord hex = firstHex;
    TerrainType step = firstStep;
    while (unit) {
        int32_t blocker = 0;
        if (unit->tryStep(hex, step, ctx, blocker)) {
            const auto it = pending.find(unit->id);
            if (it == pending.end())
                return;
            // Copied before the erase, which destroys the entry.
            const PendingMove waiting = it->second;
            pending.erase(it);
            // The waiting unit may have died since it was blocked. Its entry is already gone, and
            // the chain stops here, so units waiting on the dead one are not tried.
            if (waiting.unit->remainingHp <= 0) {
                Trace::print("unit %d moved and is no longer blocking %d. however unit %d is dead so ignoring", unit->id,
                             waiting.unit->id, waiting.unit->id);
                return;
            }
            Trace::print("unit %d moved and is no longer blocking %d. attempting to move unit %d", unit->id,
                         waiting.unit->id, waiting.unit->id);
            unit = waiting.unit;
            hex = waiting.hex;
            step = waiting.step;
            continue;
        }
        // A failed step with blocker 0 was not stopped by a unit, so there is nobody to wait for.
        if (blocker > 0) {
            // One waiter per blocker, the first to come. Replacing it would let a later unit take
            // the hex ahead of it.
            if (!pending.contains(blocker)) {
                Trace::print("unit %d blocked by %d - marked in case blocking unit moves this tick", unit->id, blocker);
                pending[blocker] = PendingMove{unit, hex, step};
            } else {
                Trace::print("unit %d blocked by %d but another unit is already marked to move if blocking unit "
                             "moves - this unit will not move this turn",
                             unit->id, blocker);
            }
        }
        return;
    }
}

// Marks the unit by address and keeps it alive before it leaves the list. The tick loop can then
// recognise it in listed, and no new unit can receive the same address during the turn.
void HexTurner::takeOutUnit(int32_t unitId)
{
    for (const auto& unit : state->units) {
        if (unit->id == unitId) {
            removedThisTurn_.insert(unit.get());
            keptRemoved_.push_back(unit);
            // Stops at the match, so the list is changed only after the loop over it has ended.
            break;
        }
    }
    state->removeUnit(unitId);
}

std::map<uint32_t, HexTurner::PlayerTurnStats> HexTurner::turnStats() const
{
    std::map<uint32_t, PlayerTurnStats> stats;
    if (!state)
        return stats;
    for (const Player& player : state->players) {
        // Filled by position, so the values must follow the field order of PlayerTurnStats.
        stats[player.id] = {player.turnKills,         player.turnUnitsLost, player.turnGoldEarned,
                            player.turnVictoryPoints, player.surrendered,   player.forfeited};
    }
    return stats;
}

// --- Deaths, eliminations and the game's end ---

void HexTurner::eliminatePlayers(PlaybackEvents& events, int32_t tick, const std::vector<KillRecord>& kills)
{
    if (kills.empty())
        return;
    state->recordKills(kills);
    // Eliminations are gathered here and carried out after all kills are read, so `dead` does not
    // change while the records are worked through. The first killer entered for a player keeps the
    // credit.
    EliminationTable table;
    std::vector<uint32_t> hqLost;
    for (const KillRecord& kill : kills) {
        Player* killer = state->findPlayer(kill.playerId);
        // Killer 0 means that nobody is credited and is settled as usual. Any other id must belong
        // to a player, or the record is skipped.
        if (!killer && kill.playerId != 0)
            continue;

        KillList scratch;
        TurnContext ctx{tick, random, state->units, state->hexList(), state->players, state->getTeams(), map(), scratch,
                        nullptr};
        // Runs over a copy, as the units are handed the live list. The dead unit has not been
        // taken out yet when the others are told.
        const Unit::Units units = state->units;
        for (const auto& unit : units) {
            if (unit->id != kill.unitId)
                unit->onUnitDestroyed(kill.unitId, ctx);
        }

        for (Player& player : state->players) {
            if (player.hqId != kill.unitId)
                continue;
            hqLost.push_back(player.id);
            // Teammates count even when they are dead, so the reward is paid only for a player who
            // had nobody else on the team.
            const bool hasTeammate = std::any_of(state->players.begin(), state->players.end(), [&](const Player& p) {
                return p.id != player.id && p.team == player.team;
            });
            if (!hasTeammate && killer) {
                // The same sum goes to three figures: gold to spend, the turn's statistics, and
                // the lifetime total that decideWinner uses to break ties.
                killer->gold += 400;
                killer->turnGoldEarned += 400;
                killer->goldEarned += 400;
                message(events, tick, killer->id, "you receive $400 for eliminating a player!!");
            }
            if (!player.dead && !table.contains(player.id))
                table[player.id] = kill.playerId;
        }

        std::shared_ptr<Unit> dead;
        // A second record for the same unit finds it gone, so the objectives, the award and the
        // removal event are handled once.
        if (state->findUnit(kill.unitId, dead) && dead) {
            std::vector<uint32_t> losers;
            state->objectives.onUnitKilled(kill.unitId, dead->playerId, state->players, losers);
            for (uint32_t loser : losers) {
                if (!table.contains(loser))
                    table[loser] = kill.playerId;
            }
            if (kill.playerId != 0 && killer) {
                AwardContext awards = awardContext();
                checkKillAwards(awards, events, tick, *killer, *dead);
            }
            takeOutUnit(kill.unitId);
            events.push_back(std::make_shared<PlaybackRemoveUnit>(tick, kill.unitId));
        }
    }

    // Kept apart from the table so that the loop does not walk over entries it is adding. A
    // teammate pulled down here is therefore not asked for teammates of its own.
    EliminationTable teammates;
    for (const auto& [playerId, killerId] : table) {
        for (uint32_t mate : fallingTeammates(playerId)) {
            if (!teammates.contains(mate))
                teammates[mate] = killerId;
        }
    }
    // A player with a direct entry keeps that killer; the teammate entry only fills gaps.
    for (const auto& [playerId, killerId] : teammates) {
        if (!table.contains(playerId))
            table[playerId] = killerId;
    }

    for (const auto& [playerId, killerId] : table)
        eliminatePlayer(tick, playerId, killerId);

    // Only the loss of a headquarters leads to this sweep, not a lost objective or a surrender. It
    // covers units that still belong to the player after the elimination, and a unit whose
    // destroy() returns true stays.
    for (uint32_t playerId : hqLost) {
        const Unit::Units units = state->units;
        for (const auto& unit : units) {
            if (unit->playerId == playerId && !unit->destroy()) {
                events.push_back(std::make_shared<PlaybackRemoveUnit>(tick, unit->id));
                takeOutUnit(unit->id);
            }
        }
    }
}

// The flag is read from the slot of the player who falls, not from the teammates' slots. The
// result includes that player while still alive, so callers must cope with the id turning up
// again. A player or slot that is not found gives an empty list.
std::vector<uint32_t> HexTurner::fallingTeammates(uint32_t playerId) const
{
    std::vector<uint32_t> mates;
    const Player* player = state->findPlayer(playerId);
    const PlayerSlot* slot = player ? findSlot(player->location) : nullptr;
    if (!slot || !slot->killTeammatesOnDeath)
        return mates;
    for (const Player& other : state->players) {
        if (other.team == player->team && !other.dead)
            mates.push_back(other.id);
    }
    return mates;
}

// With killer 0 nobody is credited. An id that matches no player is still recorded and reported,
// with team 0.
void HexTurner::eliminatePlayer(int32_t tick, uint32_t playerId, uint32_t killerId)
{
    Player* player = state->findPlayer(playerId);
    // An elimination is final: a player already out is not eliminated again.
    if (player && player->dead)
        return;
    eliminatedPlayerIds.push_back(static_cast<int32_t>(playerId));
    if (displayFactory)
        displayFactory->playerEliminated(tick, playerId, killerId);
    Trace::print("player %d eliminated", static_cast<int32_t>(playerId));
    const int32_t team = player ? player->team : 0;
    if (player) {
        // Set before teamAlive is worked out, or the player would count as a living member of the
        // team.
        player->dead = true;
        player->turnKilled = turn;
    }
    const bool teamAlive = std::any_of(state->players.begin(), state->players.end(),
                                       [&](const Player& p) { return p.team == team && !p.dead; });
    const Unit::Units units = state->units;
    // All units are asked, not just the player's own, and false takes a unit out. No removal event
    // is sent from here.
    for (const auto& unit : units) {
        if (!unit->onOwnerEliminated(playerId, killerId, teamAlive))
            takeOutUnit(unit->id);
    }
}

void HexTurner::processSurrenders(PlaybackEvents& events)
{
    // In the list's order; a player named twice is honoured once.
    std::set<uint32_t> honoured;
    for (const int32_t listed : state->surrenderedPlayerIds) {
        const uint32_t id = static_cast<uint32_t>(listed);
        const Player* player = state->findPlayer(id);
        // Players who forfeit through inactivity are in the same list but have only `forfeited`
        // set by checkInactivity. They get no honour check, yet are eliminated below like the
        // others.
        if (player && player->surrendered && honoured.insert(id).second) {
            AwardContext awards = awardContext();
            checkWithHonor(events, awards, *player);
        }
    }
    std::vector<uint32_t> ids(state->surrenderedPlayerIds.begin(), state->surrenderedPlayerIds.end());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    // Everyone who falls is collected before the first elimination. The set drops duplicates and
    // fixes the order to ascending ids, whatever order the surrenders came in.
    std::set<uint32_t> out(ids.begin(), ids.end());
    for (uint32_t id : ids) {
        for (uint32_t mate : fallingTeammates(id))
            out.insert(mate);
    }
    for (uint32_t id : out)
        eliminatePlayer(0, id, 0);
}

// 0 for a player who submitted this turn, since runTurn stamps that first. Last submitted on turn
// 4 and now turn 6 gives 2.
int32_t HexTurner::inactivityGap(const Player& player) const
{
    return turn - player.lastTurnSubmitted;
}

// Warns at a gap of 1 or 2 and forfeits from 3 on: gap 1 announces 2 turns left, gap 2 announces
// 1. It returns the ids that forfeit but eliminates nobody itself.
std::vector<uint32_t> HexTurner::checkInactivity(PlaybackEvents& events)
{
    std::vector<uint32_t> forfeited;
    if (!inactivityEnabled)
        return forfeited;
    for (size_t i = 0; i < state->players.size(); ++i) {
        Player& inactive = state->players[i];
        if (inactive.dead || inactive.isCpu())
            continue;
        const int32_t gap = inactivityGap(inactive);
        if (gap <= 0)
            continue;
        const uint32_t inactiveId = inactive.id;
        if (gap <= 2) {
            const int32_t left = 3 - gap;
            for (const Player& receiver : state->players) {
                if (receiver.id == inactiveId)
                    message(events, 0, receiver.id,
                            "you have not submitted a turn and will forfeit in " +
                                turnsText(left, " turn for inactivity", " turns for inactivity"));
                else
                    message(events, 0, receiver.id,
                            playerMarker(inactiveId) + " is inactive and will forfeit in " +
                                turnsText(left, " turn", " turns"));
            }
            continue;
        }
        forfeited.push_back(inactiveId);
        inactive.accountForfeits += 1;
        inactive.forfeited = true;
        auto& surrendered = state->surrenderedPlayerIds;
        // The player may already be listed as surrendering, so the id is added only if it is not
        // there yet.
        if (std::find(surrendered.begin(), surrendered.end(), static_cast<int32_t>(inactiveId)) == surrendered.end())
            surrendered.push_back(static_cast<int32_t>(inactiveId));
        Trace::print("player %d forfeits due to inactivity", static_cast<int32_t>(inactiveId));
        for (const Player& receiver : state->players) {
            if (receiver.id == inactiveId)
                message(events, 0, receiver.id, "you forfeit for not submitting an order in the last 3 turns");
            else
                message(events, 0, receiver.id,
                        playerMarker(inactiveId) + " forfeit for not submitting an order in the last 3 turns");
        }
    }
    return forfeited;
}

// True when each living player is a human with a gap of at least 3. One living computer player or
// one recently active human keeps the game going.
bool HexTurner::gameOverByInactivity() const
{
    if (!inactivityEnabled)
        return false;
    for (const Player& player : state->players) {
        if (player.dead)
            continue;
        if (player.isCpu() || inactivityGap(player) < 3)
            return false;
    }
    Trace::print("game over by inactivity");
    return true;
}

// True for one living team and also for none, when the last teams fall together. Computer players
// count like the others.
bool HexTurner::gameOverByPlayerCount() const
{
    std::set<int32_t> teams;
    for (const Player& player : state->players) {
        if (!player.dead)
            teams.insert(player.team);
    }
    if (teams.size() > 1)
        return false;
    Trace::print("game over by player count");
    return true;
}

// Dead players' figures stay in their team's total. The sums are 64-bit so that adding players
// cannot overflow 32 bits. `figure` is a plain function pointer, so a lambda passed here must not
// capture anything.
std::map<int32_t, int64_t> HexTurner::teamTotals(int64_t (*figure)(const Player&)) const
{
    std::map<int32_t, int64_t> totals;
    for (const Player& player : state->players)
        totals[player.team] += figure(player);
    return totals;
}

bool HexTurner::victoryPointsReached() const
{
    const auto totals = teamTotals([](const Player& p) { return static_cast<int64_t>(p.victoryPoints); });
    return std::any_of(totals.begin(), totals.end(),
                       [&](const auto& entry) { return entry.second >= static_cast<int64_t>(state->victoryPoints); });
}

// Tries a sole living team, then victory points, then gold earned, then a draw by lot, and stops
// at the first that gives one team. If no team or several teams live, the totals decide, and these
// include teams that have fallen.
void HexTurner::decideWinner()
{
    std::vector<int32_t> living;
    for (const Player& player : state->players) {
        if (!player.dead && std::find(living.begin(), living.end(), player.team) == living.end())
            living.push_back(player.team);
    }
    if (living.size() == 1) {
        outcome.winningTeam = living.front();
        outcome.winCause = GameOutcome::WinCause::SoleSurvivor;
        return;
    }
    const auto leaders = [](const std::map<int32_t, int64_t>& totals) {
        std::vector<int32_t> best;
        int64_t top = 0;
        for (const auto& [team, total] : totals) {
            // The empty check admits the first team whatever its total. Totals 5, 8, 8 for teams
            // 1, 2, 3 give {1}, then {2}, then {2, 3}.
            if (best.empty() || total > top) {
                best = {team};
                top = total;
            } else if (total == top) {
                best.push_back(team);
            }
        }
        return best;
    };
    const std::vector<int32_t> pointLeaders =
        leaders(teamTotals([](const Player& p) { return static_cast<int64_t>(p.victoryPoints); }));
    // Happens only without any players; the winner in `outcome` is then left as it was.
    if (pointLeaders.empty())
        return;
    if (pointLeaders.size() == 1) {
        outcome.winningTeam = pointLeaders.front();
        outcome.winCause = GameOutcome::WinCause::VictoryPoints;
        return;
    }
    std::vector<int32_t> goldLeaders =
        leaders(teamTotals([](const Player& p) { return static_cast<int64_t>(p.goldEarned); }));
    if (goldLeaders.size() == 1) {
        outcome.winningTeam = goldLeaders.front();
        outcome.winCause = GameOutcome::WinCause::GoldEarned;
        return;
    }
    // Drawn from the turn's generator, so the same state gives the same winner again.
    shuffle(goldLeaders);
    outcome.winningTeam = goldLeaders.front();
    outcome.winCause = GameOutcome::WinCause::CoinToss;
}

// --- Mission units ---

bool HexTurner::insertMissionUnits(PlaybackEvents& events)
{
    const HexMap& hexMap = map();
    const auto entry = hexMap.missionUnits.find(turn);
    if (entry == hexMap.missionUnits.end())
        return true;
    for (const auto& scheduled : entry->second) {
        // An occupied hex drops the unit for good, since a turn looks only at its own entry.
        if (!scheduled || state->hasBlockingUnitAt(scheduled->position))
            continue;
        // The map names a slot: k >= 1 is the player on slot k - 1; 0 or less (also as read into the
        // unsigned field) is neutral.
        const auto slotRef = static_cast<int32_t>(scheduled->playerId);
        uint32_t owner = 0;
        Player* player = nullptr;
        if (slotRef >= 1) {
            for (Player& p : state->players) {
                // Slot numbers in the map's field are shifted by one: a value of 3 means the
                // player whose location is 2.
                if (p.location == slotRef - 1) {
                    player = &p;
                    break;
                }
            }
            if (!player || player->dead) {
                Trace::print("mission unit onwer not found -- not inserting unit");
                continue;
            }
            owner = player->id;
        }
        if (player && player->isCpu()) {
            // Only computer players pay for mission units; human players and neutral units are not
            // charged.
            if (scheduled->cost > player->gold) {
                Trace::print("cpu player %d could not afford unit %s", static_cast<int32_t>(player->id),
                             scheduled->name.c_str());
                Trace::print("mission unit onwer not found -- not inserting unit");
                continue;
            }
            player->gold -= scheduled->cost;
            Trace::print("charged cpu player %d %dg for unit %s", static_cast<int32_t>(player->id), scheduled->cost,
                         scheduled->name.c_str());
        }
        // A random name yields a newly drawn unit; otherwise the scheduled one is copied, so that
        // the map's unit stays unchanged.
        std::shared_ptr<Unit> unit;
        if (!makeRandomUnit(*scheduled, unit))
            unit = separateCopy(*scheduled);
        unit->setOwner(owner);
        unit->id = state->nextId++;
        if (!state->insertUnit(unit->position, 3, unit)) {
            Trace::print("inserting mission unit failed");
            continue;
        }
        // The event gets a copy of the unit as it is now, which the ticks that follow do not
        // alter.
        events.push_back(std::make_shared<PlaybackAddUnit>(0, separateCopy(*unit)));
        // Objectives and triggers know the unit by its id in the map, so both are switched to the
        // new one. The two calls take the ids in opposite order: new then old, old then new.
        state->objectives.replaceUnitId(unit->id, scheduled->id);
        state->triggers.replaceUnitId(scheduled->id, unit->id);
    }
    return true;
}

// Each living computer player with a standing headquarters first sends off its idle units, then
// buys at most one unit. An entry that is too expensive, finds no free hex or cannot be inserted
// passes the turn to the next entry on the menu.
void HexTurner::buyCpuUnits(PlaybackEvents& events)
{
    for (Player& player : state->players) {
        std::shared_ptr<Unit> headquarters;
        if (!player.isCpu() || player.dead || !state->findUnit(player.hqId, headquarters))
            continue;
        const PlayerSlot* const slot = findSlot(player.location);
        if (!slot)
            continue;
        // Idle means following a path that is empty while still inside the home region; these
        // units are given a new route.
        for (const auto& unit : state->units) {
            if (unit && unit->playerId == player.id && unit->unitAi == UnitAi::PursueAny &&
                unit->movement == MovementMode::Path && unit->path.empty() && slot->region.contains(unit->position))
                marchOnEnemy(*unit);
        }
        const std::vector<std::string> menu = headquarters->getPurchaseList();
        for (size_t k = 0; k < menu.size(); ++k) {
            // The starting entry moves on with each turn: with three entries on turn 4 the order
            // is 1, 2, 0. An empty menu never enters the loop, so there is no division by zero.
            const std::string definition = "units/" + menu[(static_cast<size_t>(turn) + k) % menu.size()];
            std::shared_ptr<Unit> sample;
            // The sample is only for checking price and terrain before any gold is spent; the unit
            // that enters play comes from purchaseUnit.
            if (!PersistableFactory::instance()->restore(definition, sample) || !sample || sample->cost > player.gold)
                continue;
            const std::vector<HexCoord>& starts = slot->region.hexes;
            const auto free = std::find_if(starts.begin(), starts.end(), [&](const HexCoord& hex) {
                return !state->hasBlockingUnitAt(hex) && sample->canEnterHex(hex);
            });
            if (free == starts.end())
                continue;
            std::shared_ptr<Unit> bought;
            if (!state->purchaseUnit(player.id, definition, bought) || !bought)
                continue;
            // Lets the idle check above find this unit again on later turns.
            bought->unitAi = UnitAi::PursueAny;
            if (!state->insertUnit(*free, 3, bought)) {
                state->cancelPurchase(player.id, *bought);
                continue;
            }
            Trace::print("cpu player %d bought %s", static_cast<int32_t>(player.id), definition.c_str());
            marchOnEnemy(*bought);
            // Copied after the route is set, so the playback unit already carries it.
            events.push_back(std::make_shared<PlaybackAddUnit>(0, separateCopy(*bought)));
            break;
        }
    }
}

// Each condition guards the next: a route is set only if a headquarters was found and the path to
// it is not empty. Callers ignore a failure and the unit simply stays.
bool HexTurner::marchOnEnemy(Unit& unit)
{
    std::shared_ptr<Unit> headquarters;
    if (!unit.nearestNamed("headquarters", state->units, state->getTeams(), headquarters))
        return false;
    std::vector<HexCoord> route;
    return unit.findPath(state->units, map(), unit.position, headquarters->position, route, true) && !route.empty() &&
           unit.setPath(route, map());
}

// Returns false for a name without a list and also when the drawn definition cannot be loaded; the
// caller then copies the scheduled unit. `out` is written only on success.
bool HexTurner::makeRandomUnit(const Unit& scheduled, std::shared_ptr<Unit>& out)
{
    const auto pick = randomPicks().find(scheduled.name);
    if (pick == randomPicks().end())
        return false;
    // A copy, because the shuffle must not reorder the shared table.
    std::vector<std::string> names = pick->second;
    shuffle(names);
    std::shared_ptr<Unit> unit;
    if (!PersistableFactory::instance()->restore(names.front(), unit) || !unit) {
        Trace::print("error creating random unit");
        return false;
    }
    unit->resetState();
    // Provisional: insertMissionUnits replaces it with a new id before the unit is inserted.
    unit->id = scheduled.id;
    unit->setPosition(scheduled.position);
    KillList scratch;
    TurnContext ctx{0, random, state->units, state->hexList(), state->players, state->getTeams(), map(), scratch,
                    nullptr};
    unit->setOrders(scheduled.getOrders(), ctx);
    out = unit;
    return true;
}

// --- Set-up ---

void HexTurner::placeInitialUnits()
{
    HexMap& hexMap = map();
    state->objectives = hexMap.objectives;
    // The game's triggers are its own: binding and firing them must leave the map's untouched.
    state->triggers = hexMap.gameTriggers.detachedCopy();

    // Shared by both steps. Human players are placed first; computer players are not in the list
    // until the second step adds them.
    TeamAssignment assignment(9);
    assignStartingPositions(assignment);
    addCpuPlayers(assignment);

    std::vector<int32_t> colors{1, 2, 3, 4, 5, 6, 7, 8};
    // Computer players have been added by now and count too, so a game holds at most 8 players.
    // Taking colours from the back of the shuffled list gives each player a different one.
    if (state->players.size() > colors.size())
        throw VxError("more players than player colours");
    shuffle(colors);
    for (Player& player : state->players) {
        player.color = static_cast<PlayerColor>(colors.back());
        colors.pop_back();
    }
    state->rebuildTeams();

    for (Player& player : state->players) {
        player.dead = false;
        const int32_t gold = state->startingGoldFor(player.id);
        // Starting gold also counts as earned, so it enters the gold tie-break in decideWinner.
        player.gold += gold;
        player.turnGoldEarned += gold;
        player.goldEarned += static_cast<uint32_t>(gold);
        const PlayerSlot* slot = findSlot(player.location);
        if (!slot) {
            Trace::print("failed getting slot for player %d", static_cast<int32_t>(player.id));
            throw VxError("failed getting slot for player");
        }
        int32_t hqId = 0;
        if (!placeHq(player.isCpu() ? "units/cpuhq" : "units/hq", player.id, slot->pos, slot->goldPerTurn,
                     slot->purchaseMenu, hqId)) {
            Trace::print("unable to place hq unit");
            throw VxError("unable to hq");
        }
        player.hqId = hqId;
    }
    for (const HexCoord& hex : hexMap.resources) {
        int32_t id = 0;
        if (!placeUnitAt("units/resource", hex, id)) {
            Trace::print("unable to place resource unit");
            throw VxError("unable to place resource unit");
        }
    }
    for (const HexCoord& hex : hexMap.controlPoints) {
        int32_t id = 0;
        if (!placeUnitAt("units/controlpoint", hex, id)) {
            Trace::print("unable to place control point");
            throw VxError("unable to place control point");
        }
        state->controlPointIds.push_back(id);
    }
    // Set-up reports no playback, so the events of units scheduled for turn 0 are discarded while
    // the units stay on the board.
    PlaybackEvents dropped;
    insertMissionUnits(dropped);
}

void HexTurner::assignStartingPositions(TeamAssignment& assignment)
{
    const HexMap& hexMap = map();
    std::vector<int32_t> freeSlots;
    for (const PlayerSlot& slot : hexMap.slots) {
        if (!slot.cpu)
            freeSlots.push_back(slot.slot);
    }
    // Shuffled before the layout is known, so these draws are used up even when assignTeams places
    // the players.
    shuffle(freeSlots);

    int32_t mapTeams = 0;
    int32_t mapTeamSize = 0;
    int32_t playerTeams = 0;
    int32_t playerTeamSize = 0;
    // Teams keep together only if the map and the players agree in both numbers, such as two teams
    // of two. Otherwise each player takes any free slot.
    if (hexMap.validateTeams(mapTeams, mapTeamSize) && playerTeamLayout(playerTeams, playerTeamSize) &&
        mapTeams == playerTeams && mapTeamSize == playerTeamSize) {
        assignTeams(assignment);
        return;
    }
    for (Player& player : state->players) {
        if (freeSlots.empty()) {
            Trace::print("not enough starting positions for players! - process turn 0 failed");
            throw VxError("not enough starting positions for players");
        }
        player.location = freeSlots.back();
        assignment.assignPlayer(player, player.location, hexMap.slots);
        freeSlots.pop_back();
    }
}

// Counts human players only and succeeds if all teams are the same size: 2 and 2 gives two teams
// of 2, while 2 and 1 fails. The outputs are written only on success.
bool HexTurner::playerTeamLayout(int32_t& teamCount, int32_t& teamSize) const
{
    std::map<int32_t, int32_t> counts;
    const Player* first = nullptr;
    for (const Player& player : state->players) {
        if (player.isCpu())
            continue;
        if (!first)
            first = &player;
        ++counts[player.team];
    }
    if (counts.empty())
        return false;
    const int32_t size = counts[first->team];
    if (size < 1)
        return false;
    for (const auto& [team, count] : counts) {
        if (count != size)
            return false;
    }
    teamCount = static_cast<int32_t>(counts.size());
    teamSize = size;
    return true;
}

void HexTurner::assignTeams(TeamAssignment& assignment)
{
    const HexMap& hexMap = map();
    std::map<int32_t, std::vector<int32_t>> byTeam;
    for (const PlayerSlot& slot : hexMap.slots) {
        if (slot.hasTeam && !slot.cpu)
            byTeam[slot.team].push_back(slot.slot);
    }
    std::vector<std::vector<int32_t>> groups;
    for (auto& [team, group] : byTeam) {
        // Shuffling inside a group varies the slot within a team; the shuffle of the groups below
        // varies which side a team gets.
        shuffle(group);
        groups.push_back(group);
    }
    shuffle(groups);

    std::set<int32_t> teams;
    for (const Player& player : state->players) {
        if (!player.isCpu())
            teams.insert(player.team);
    }
    // Checked before anyone is placed, so a layout the map cannot hold fails cleanly.
    size_t index = 0;
    // Teams are taken in ascending order and matched with groups by index. The placing loop below
    // must walk the same set in the same order, or the sizes checked here would belong to other
    // groups.
    for (int32_t team : teams) {
        const auto members = std::count_if(state->players.begin(), state->players.end(),
                                           [&](const Player& p) { return !p.isCpu() && p.team == team; });
        if (index >= groups.size() || static_cast<size_t>(members) > groups[index].size())
            throw VxError("team " + std::to_string(team) + " has more players than its group of slots");
        ++index;
    }
    index = 0;
    for (int32_t team : teams) {
        std::vector<int32_t>& group = groups[index++];
        for (Player& player : state->players) {
            if (player.isCpu() || player.team != team)
                continue;
            // Not empty at this point, since the loop above compared the member count with this
            // group's size.
            const int32_t slot = group.back();
            Trace::print("assigning team %d player %d slot %d", team, static_cast<int32_t>(player.id), slot);
            player.location = slot;
            assignment.assignPlayer(player, slot, hexMap.slots);
            group.pop_back();
        }
    }
}

// Gives ids upward from firstCpuId in the order of the map's computer slots. The range is checked
// before each id is used, so a computer player never gets one beyond lastCpuId.
void HexTurner::addCpuPlayers(TeamAssignment& assignment)
{
    const HexMap& hexMap = map();
    uint32_t k = 0;
    for (const PlayerSlot& slot : hexMap.slots) {
        if (!slot.cpu)
            continue;
        if (Player::firstCpuId + k > Player::lastCpuId)
            throw VxError("more computer slots than computer players");
        Player player;
        player.id = Player::firstCpuId + k++;
        player.location = slot.slot;
        assignment.assignCpuPlayer(player, slot.slot, hexMap.slots);
        state->players.push_back(player);
    }
}

// On failure the caller must not use unitId, which is written before the insertion is tried. The
// id drawn from nextId is used up either way.
bool HexTurner::placeHq(const std::string& definition, uint32_t ownerId, const HexCoord& pos, int32_t goldPerTurn,
                        const std::vector<std::string>& purchaseMenu, int32_t& unitId)
{
    std::shared_ptr<GoldMineUnit> hq;
    if (!PersistableFactory::instance()->restore(definition, hq) || !hq)
        return false;
    hq->goldPerTurn = goldPerTurn;
    hq->id = state->nextId++;
    unitId = hq->id;
    hq->setOwner(ownerId);
    hq->menu = purchaseMenu;
    hq->resetState();
    if (!state->insertUnit(pos, 3, hq)) {
        Trace::print("unable to place unit at position %d, %d", pos.x, pos.y);
        return false;
    }
    // The map's triggers cannot know the id given above, so it is passed on once the headquarters
    // stands on the board.
    if (state->findPlayer(ownerId))
        state->triggers.bindCpuHq(ownerId, Player::isCpuId(ownerId), hq->id);
    return true;
}

// Places a neutral unit, owner 0, for the map's resources and control points. The same rule for
// unitId holds as in placeHq; the callers throw on false, which ends the set-up.
bool HexTurner::placeUnitAt(const std::string& definition, const HexCoord& hex, int32_t& unitId)
{
    std::shared_ptr<Unit> unit;
    if (!PersistableFactory::instance()->restore(definition, unit) || !unit)
        return false;
    unit->id = state->nextId++;
    unitId = unit->id;
    unit->setOwner(0);
    unit->resetState();
    if (!state->insertUnit(hex, 3, unit)) {
        Trace::print("unable to place unit at position %d, %d", hex.x, hex.y);
        return false;
    }
    return true;
}

} // namespace vx
