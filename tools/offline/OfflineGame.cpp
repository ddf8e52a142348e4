/*
 * Runs a game as a chain of texts: start writes the set-up state and runs turn 0 on it, then
 * playTurn makes orders from the last record's views and runs the next turn on the last record's
 * state. Both go through runTurn, which appends a record to turns_ only when the turn succeeds.
 * Beside the records, the newest turn's plain views and the places of its units' texts are kept
 * for the next turn's reading through viewReader_. A start must have succeeded before playTurn or
 * play can work.
 */
#include "offline/OfflineGame.h"

#include "offline/OfflineDecks.h"

#include "brask/io/DocumentText.h"

#include "brask/io/ResourceName.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/OfflineTurnRunner.h"
#include "world/PathFinder.h"
#include "world/Unit.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

namespace vx {

bool OfflineGame::start(const Settings& settings, std::string& error)
{
    // Everything of an earlier game is dropped before the first check, so after a failed start
    // playTurn reports a game that has not been started instead of going on with the old one.
    settings_ = settings;
    turns_.clear();
    plainViews_.clear();
    viewReader_ = ViewReader();
    stateUnitsAt_ = 0;
    stateUnitSizes_.clear();
    scripted_.clear();
    descriptors_ = std::make_shared<ScriptedCards::Descriptors>();
    initialState_.clear();
    if (!ResourceName::isValidName(settings.map) || settings.map.empty()) {
        error = "invalid map name '" + settings.map + "'";
        return false;
    }
    if (settings.turnLimit < 1) {
        error = "the turn limit must be at least 1";
        return false;
    }
    std::shared_ptr<HexMap> map;
    bool notFound = false;
    if (!HexMap::load(settings.map, map, &notFound)) {
        error = notFound ? "unknown map '" + settings.map + "'" : "map '" + settings.map + "' cannot be read";
        return false;
    }

    // The map's computer seats play themselves: with one, a single player has an opponent.
    std::vector<const PlayerSlot*> seats;
    std::set<int32_t> teams;
    int32_t computerSeats = 0;
    for (const PlayerSlot& slot : map->slots) {
        if (!slot.cpu) {
            seats.push_back(&slot);
        } else {
            ++computerSeats;
            // A computer seat without a team forms a team of its own, numbered below zero: slot 0
            // gives -1 and slot 2 gives -3. This keeps it apart from the indexes from 0 up that
            // players without a seat team get.
            teams.insert(slot.hasTeam ? slot.team : -1 - slot.slot);
        }
    }
    const int32_t fewest = computerSeats > 0 ? 1 : 2;
    // Zero players means every human seat, and that number is still checked: a map with one human
    // seat and no computer seat is refused, as it needs two players.
    const int32_t count = settings.players == 0 ? static_cast<int32_t>(seats.size()) : settings.players;
    if (count < fewest || count > static_cast<int32_t>(seats.size())) {
        error = "map '" + settings.map + "' takes " + std::to_string(fewest) + " to " + std::to_string(seats.size()) +
                " players, not " + std::to_string(count);
        return false;
    }
    std::vector<Player> players;
    for (int32_t i = 0; i < count; ++i) {
        Player player;
        player.id = static_cast<uint32_t>(i + 1);
        const PlayerSlot& seat = *seats[static_cast<size_t>(i)];
        player.team = seat.hasTeam ? seat.team : i;
        teams.insert(player.team);
        players.push_back(player);
    }
    if (teams.size() < 2) {
        error = std::to_string(count) + " players on map '" + settings.map + "' would all be on one team";
        return false;
    }

    setCurrentMap(map);
    HexState state;
    if (!state.setup("offline " + settings.map, 0, settings.map, map->startingGold,
                     static_cast<uint32_t>(std::max(map->victoryPoints, 0)), players)) {
        error = "the game on map '" + settings.map + "' cannot be set up";
        return false;
    }
    // Has to be set before the state is written below, because turn 0 starts from the text and not
    // from this object.
    state.turnLimit = static_cast<uint32_t>(settings.turnLimit);
    // A growing list copies its turns, texts and all (the outcome has no move that cannot throw):
    // room for the turns of a game of ordinary length is made once.
    turns_.reserve(static_cast<size_t>(std::min(settings.turnLimit, maxReservedTurns)) + 1);
    initialState_ = DocumentText::write(state);
    for (const Player& player : players)
        scripted_.emplace_back(player.id, settings.seed, descriptors_);
    return runTurn(0, {}, initialState_, error);
}

bool OfflineGame::playTurn(std::string& error)
{
    if (turns_.empty()) {
        error = "the game has not been started";
        return false;
    }
    if (isOver()) {
        error = "the game is over";
        return false;
    }
    // The map stays as it is from the players' routes to the turn's last step: both ask their
    // steps of one flat table.
    const std::shared_ptr<HexMap> map = currentMap();
    std::optional<HexMap::FixedTerrain> fixedTerrain;
    if (map)
        fixedTerrain.emplace(*map);
    // The players' routes come from one finder: the map's hexes are indexed once a turn.
    std::optional<PathFinder> finder;
    if (map)
        finder.emplace(Unit::Units(), *map);
    const OfflineTurn& last = turns_.back();
    std::map<uint32_t, std::string> orders;
    for (const ScriptedPlayer& player : scripted_) {
        const auto view = std::find_if(last.views.begin(), last.views.end(),
                                       [&](const PlayerViewRecord& v) { return v.playerId == player.playerId(); });
        // A player without a view in the last turn gives no orders and gets no entry in the map.
        if (view == last.views.end())
            continue;
        const auto plain = plainViews_.find(player.playerId());
        std::string text;
        // The plain view is used when runTurn kept one for this player; otherwise he reads the
        // view text in the turn's record.
        const bool made = plain != plainViews_.end()
                              ? player.makeOrders(plain->second, viewReader_, last.turn + 1, text, error,
                                                  finder ? &*finder : nullptr)
                              : player.makeOrders(view->viewText, last.turn + 1, text, error);
        // One player's failure ends the call before the turn is run, so turns_ still ends with the
        // last good turn.
        if (!made)
            return false;
        orders[player.playerId()] = text;
    }
    // Comes after the last player has read his view and before runTurn, which reads the state
    // through the same viewReader_.
    viewReader_.endTurn();
    // The state text is passed by reference out of turns_, and runTurn recognises it by its
    // address; a copy would be read the ordinary way. Since last points into turns_, it must not
    // be used after this call has added a record.
    return runTurn(last.turn + 1, orders, last.stateText, error);
}

bool OfflineGame::play(std::string& error, const std::function<void(const OfflineTurn&)>& onTurn)
{
    if (onTurn && !turns_.empty())
        onTurn(turns_.back());
    while (!isOver()) {
        // The turn with the limit's number is still played: with a limit of 30, only a game that
        // is not over after turn 30 fails here.
        if (!turns_.empty() && turns_.back().turn >= settings_.turnLimit) {
            error = "the game did not end at its turn limit " + std::to_string(settings_.turnLimit);
            return false;
        }
        if (!playTurn(error))
            return false;
        if (onTurn)
            onTurn(turns_.back());
    }
    return true;
}

bool OfflineGame::runTurn(int32_t turn, const std::map<uint32_t, std::string>& orders, const std::string& previous,
                          std::string& error)
{
    OfflineTurnRunner runner(std::make_shared<OfflineDecks>(settings_.seed, descriptors_));
    const uint32_t seed = settings_.seed;
    runner.setSetupSeedSource([seed] { return seed; });
    runner.game().compressViews = false;
    runner.game().keepPlainViews = true;
    // The players have made their orders from these by now. If the run fails they stay empty, and
    // another playTurn falls back on the views in the last record.
    plainViews_.clear();
    // The stored unit places fit just the text they were written with, so the address must match.
    // Turn 0 finds turns_ empty and skips this.
    if (!turns_.empty() && &previous == &turns_.back().stateText) {
        // The state the last turn wrote: its units are known from the views already.
        runner.game().setStateReader([this](const std::string& text, HexState& state) {
            return viewReader_.read(text, stateUnitsAt_, stateUnitSizes_, state);
        });
    }
    if (!runner.run(turn, orders, previous)) {
        error = "turn " + std::to_string(turn) + " failed";
        return false;
    }
    LocalGame& game = runner.game();
    // Replaced only after the run, because the state reader above used the old values during it.
    // From here on they describe the state text that goes into the new record.
    stateUnitsAt_ = game.newStateUnitsAt;
    stateUnitSizes_ = std::move(game.newStateUnitSizes);
    // Views and plain views are paired by index, so plain ones are kept only when the counts
    // agree. The player ids have to be read here, before the views are moved into the record.
    if (game.plainViews.size() == game.views.size()) {
        for (size_t i = 0; i < game.views.size(); ++i)
            plainViews_[game.views[i].playerId] = std::move(game.plainViews[i]);
    }
    OfflineTurn record;
    record.turn = turn;
    record.orders = orders;
    record.stateText = std::move(game.newStateText);
    record.playbackText = std::move(game.playbackText);
    record.views = std::move(game.views);
    record.eliminatedPlayerIds = std::move(game.eliminatedPlayerIds);
    record.turnStats = std::move(game.turnStats);
    record.gameOver = game.gameOver;
    record.outcome = game.outcome;
    turns_.push_back(std::move(record));
    return true;
}

} // namespace vx
