#include "world/LocalGame.h"

#include "brask/Trace.h"
#include "brask/io/ArchiveManager.h"
#include "brask/io/Compressor.h"
#include "brask/io/DocumentText.h"
#include "brask/io/PersistableFactory.h"
#include "brask/io/StringInput.h"
#include "world/GameParameters.h"
#include "world/HexMap.h"
#include "world/HexPlayback.h"
#include "world/HexState.h"
#include "world/MapCache.h"
#include "world/NoServerCalls.h"
#include "world/NullDisplay.h"
#include "world/NullDisplayFactory.h"
#include "world/PlaybackDirectDamage.h"
#include "world/PlaybackEliminated.h"
#include "world/PlaybackGold.h"
#include "world/PlaybackHealUnit.h"
#include "world/PlaybackMove.h"
#include "world/PlaybackPromotion.h"
#include "world/PlaybackRemoveUnit.h"
#include "world/PlaybackSetOccupied.h"
#include "world/PlaybackSetOwner.h"
#include "world/PlaybackShootGround.h"
#include "world/PlaybackShootUnit.h"
#include "world/PlaybackUnload.h"
#include "world/PlayerSight.h"
#include "world/RecordDisplayFactory.h"
#include "world/SightUnits.h"
#include "world/StateDocument.h"

#include <exception>
#include <optional>
#include <typeinfo>

namespace vx {

namespace {

// What reading a unit back from its text sets afresh, done on a unit whose text is written, that
// is to judge and write as the text read back would: a weapon read starts its shot costs from the
// first. Answers whether the unit still writes as before: of what it sets, only the weapon's shot
// counter is written.
bool settleAsRead(Unit& unit)
{
    bool same = true;
    if (unit.weapon) {
        const int32_t counter = unit.weapon->shotCostCounter;
        unit.weapon->onRestored();
        same = unit.weapon->shotCostCounter == counter;
    }
    std::shared_ptr<Unit> passenger;
    if (unit.getPassenger(passenger) && passenger)
        same = settleAsRead(*passenger) && same;
    return same;
}

// Gives the unit and its passengers a display that records nothing.
void dropDisplays(Unit& unit, const std::shared_ptr<UnitDisplay>& null)
{
    unit.setDisplay(null);
    std::shared_ptr<Unit> passenger;
    if (unit.getPassenger(passenger) && passenger)
        dropDisplays(*passenger, null);
}

// A copy of the state without its units, which the state keeps.
HexState copyWithoutUnits(HexState& state)
{
    struct Lent {
        HexState& state;
        Unit::Units units;
        ~Lent() { state.units.swap(units); }
    } lent{state, {}};
    lent.units.swap(state.units);
    return state;
}

// A player sees the orders of his own units, and of others only where they have none.
bool ordersShownTo(const Unit& unit, uint32_t playerId)
{
    return unit.playerId == playerId ||
           (unit.path.empty() && unit.movement == MovementMode::Path && unit.target == 0);
}

} // namespace

std::shared_ptr<TurnServerCalls> LocalGame::calls() const
{
    if (serverCalls_)
        return serverCalls_;
    return std::make_shared<NoServerCalls>();
}

void LocalGame::clearOutputs()
{
    newStateText.clear();
    newStateUnitsAt = 0;
    newStateUnitSizes.clear();
    playbackText.clear();
    views.clear();
    plainViews.clear();
    eliminatedPlayerIds.clear();
    gameOver = false;
    outcome = GameOutcome();
    turnStats.clear();
}

bool LocalGame::processTurn(int32_t turnNumber, const std::map<uint32_t, std::string>& playerOrders,
                            const std::string& previousState)
{
    // The caller's text outlives the call and is read where it lies, unless it is one of this
    // object's own texts, which the call replaces: that one is copied first.
    std::string ownCopy;
    const std::string& before = holdsText(previousState) ? (ownCopy = previousState) : previousState;
    gameId = 0;
    turn = turnNumber;
    stateText.clear();
    orders = playerOrders;
    awardsEnabled = false;
    clearOutputs();
    // The states kept for the views live for this call only, whatever way it ends.
    struct DropCopies {
        std::shared_ptr<HexState>& before;
        std::shared_ptr<HexState>& after;
        UnitTexts& texts;
        std::shared_ptr<PlaybackEvents>& events;
        ~DropCopies()
        {
            before.reset();
            after.reset();
            texts = UnitTexts();
            events.reset();
        }
    } dropCopies{previousState_, newState_, unitTexts_, turnEvents_};

    // The map stays as it is from the turn to the last view: its steps come from a flat table.
    std::shared_ptr<HexMap> heldMap;
    std::optional<HexMap::FixedTerrain> fixedTerrain;
    try {
        // The state is read once: for its map, for the turn, and copied for the playback views,
        // which play the turn's events on the state as it was before.
        auto state = std::make_shared<HexState>();
        if (stateReader_) {
            if (!stateReader_(before, *state)) {
                Trace::print("unable to load game state");
                return false;
            }
        } else if (!restoreState(before, *state)) {
            return false;
        }
        if (!loadMapOf(*state))
            return false;
        heldMap = currentMap();
        if (heldMap)
            fixedTerrain.emplace(*heldMap);
        previousState_ = std::make_shared<HexState>(state->deepCopy());
        if (!runTurnerOn(std::move(state), true, before.size()))
            return false;
    } catch (const std::exception& error) {
        Trace::print("Game %d: turn %d failed: %s", gameId, turn, error.what());
        clearOutputs();
        return false;
    } catch (...) {
        Trace::print("Game %d: turn %d failed", gameId, turn);
        clearOutputs();
        return false;
    }
    bool viewsMade = false;
    try {
        viewsMade = generatePlayerViews();
    } catch (const std::exception& error) {
        Trace::print("Game %d: player views failed: %s", gameId, error.what());
    } catch (...) {
        Trace::print("Game %d: player views failed", gameId);
    }
    if (!viewsMade) {
        Trace::printChannels(TraceChannel::LocalGame, "Game %d: ERROR generating player views", gameId);
        return false;
    }
    return true;
}

bool LocalGame::holdsText(const std::string& text) const
{
    const auto isText = [&text](const std::string& own) { return &own == &text; };
    if (isText(stateText) || isText(newStateText) || isText(playbackText))
        return true;
    for (const auto& [playerId, ordersText] : orders) {
        if (isText(ordersText))
            return true;
    }
    for (const PlayerViewRecord& view : views) {
        if (isText(view.viewText) || isText(view.playbackText))
            return true;
    }
    for (const PlainView& view : plainViews) {
        if (isText(view.text))
            return true;
    }
    return false;
}

bool LocalGame::loadGame(const std::string& text)
{
    HexState state;
    return restoreState(text, state) && loadMapOf(state);
}

bool LocalGame::restoreState(const std::string& text, HexState& state)
{
    // The text outlives the reader: it is read where it is, not copied first.
    const std::shared_ptr<ScopedReader> reader = ArchiveManager::readerForStream(StringInput::over(text));
    if (!reader) {
        Trace::print("unable to load map - invalid state");
        return false;
    }
    if (!state.restoreFromReader(*reader)) {
        Trace::print("unable to load game state");
        return false;
    }
    return true;
}

bool LocalGame::loadMapOf(const HexState& state)
{
    if (state.mapId != 0) {
        const auto mapId = static_cast<int32_t>(state.mapId);
        if (MapCache::instance()->makeCurrent(state.mapId)) {
            Trace::print("map %d loaded from cache", mapId);
            return true;
        }
        if (fetchMap(mapId)) {
            Trace::print("map %d loaded from server", mapId);
            MapCache::instance()->store(state.mapId, currentMap());
            return true;
        }
        Trace::print("failed loading map from tessera");
        return false;
    }
    if (!loadMapFromFile(state.map)) {
        Trace::print("failing loading map from file");
        return false;
    }
    return true;
}

bool LocalGame::fetchMap(int32_t mapId)
{
    TurnServerCalls::Fault fault;
    switch (makeFetchedMapCurrent(mapId, *calls(), fault)) {
    case MapFetch::Fetched:
        return true;
    case MapFetch::SendFailed:
        Trace::print("connection error");
        break;
    case MapFetch::Fault:
        Trace::print("error getting map[%d]: %s", fault.code, fault.text.c_str());
        break;
    case MapFetch::NotADocument:
        Trace::print("invalid map data for map: %d", mapId);
        break;
    case MapFetch::Unreadable:
        Trace::print("failed loading map %d", mapId);
        break;
    }
    return false;
}

bool LocalGame::loadMapFromFile(const std::string& name)
{
    switch (makeMapFileCurrent(name)) {
    case MapFileLoad::AlreadyCurrent:
        Trace::print("map file %s is current - load aborted", name.c_str());
        return true;
    case MapFileLoad::Loaded:
        Trace::print("map %s loaded from local file", name.c_str());
        return true;
    case MapFileLoad::NotFound:
        Trace::print("map not found");
        return false;
    case MapFileLoad::Unreadable:
        Trace::print("failed loading map %s", name.c_str());
        return false;
    }
    return false;
}

bool LocalGame::parseOrders(HexTurner::PlayerOrders& out) const
{
    out.clear();
    bool ok = true;
    for (const auto& [playerId, text] : orders) {
        if (text.empty())
            continue;
        Orders playerOrders;
        const std::shared_ptr<ScopedReader> reader = DocumentText::reader(text);
        if (!reader || !playerOrders.restoreFromReader(*reader)) {
            Trace::print("invalid orders of player %d", static_cast<int32_t>(playerId));
            ok = false;
            continue;
        }
        if (!playerOrders.orders.empty())
            out.emplace_back(playerId, std::move(playerOrders));
    }
    return ok;
}

bool LocalGame::runTurner()
{
    previousState_.reset();
    newState_.reset();
    unitTexts_ = UnitTexts();
    auto state = std::make_shared<HexState>();
    const std::shared_ptr<ScopedReader> reader = DocumentText::reader(stateText);
    if (!reader) {
        Trace::print("invalid stream");
        return false;
    }
    if (!state->restoreFromReader(*reader))
        return false;
    return runTurnerOn(std::move(state), false, stateText.size());
}

bool LocalGame::runTurnerOn(std::shared_ptr<HexState> restored, bool keepNewState, size_t textSize)
{
    // Declared first so that it outlives the state and the recording displays that append to it.
    PlaybackEvents events;
    const std::shared_ptr<HexState> state = std::move(restored);
    // The displays are made now, with the state's map current, as a read with the factory set does.
    auto factory = std::make_shared<RecordDisplayFactory>(events, &state->triggers);
    state->setDisplayFactory(factory);

    HexTurner::PlayerOrders playerOrders;
    if (!parseOrders(playerOrders))
        return false;

    HexTurner turner;
    turner.setAwardsEnabled(awardsEnabled);
    turner.setInactivityEnabled(inactivityEnabled);
    turner.setDisplayFactory(factory);
    turner.setTurn(turn);
    turner.setState(state);
    turner.setServerCalls(calls());
    if (setupSeedSource_)
        turner.setSetupSeedSource(setupSeedSource_);
    std::vector<int32_t> eliminated;
    if (!turner.processTurn(playerOrders, events, eliminated))
        return false;

    turnStats = turner.turnStats();
    eliminatedPlayerIds = std::move(eliminated);
    if (turner.gameOver) {
        gameOver = true;
        outcome = turner.outcome;
        applyXp(events);
    }
    if (keepNewState) {
        // The units are written once, for the new state and the views alike.
        startUnitTexts(*state, textSize);
        std::vector<std::string_view> items;
        size_t place = 0;
        for (const auto& unit : state->units) {
            if (unit)
                unitTexts_.whole[place] = unitTexts_.document->add(*unit);
            ++place;
        }
        for (const size_t number : unitTexts_.whole) {
            if (number != UnitTexts::none)
                items.push_back(unitTexts_.document->item(number));
        }
        if (!StateDocument::compose(*state, items, newStateText, &newStateUnitsAt, &newStateUnitSizes))
            newStateText = DocumentText::write(*state);
    } else {
        newStateText = DocumentText::write(*state);
    }
    {
        HexPlayback playback;
        playback.events.assign(events.begin(), events.end());
        playbackText = DocumentText::write(playback);
    }
    if (keepNewState) {
        // The state itself serves the state views, without the recording displays, which append to
        // this call's events: every text that could share its units is written by now.
        state->setDisplayFactory(nullptr);
        const auto null = std::make_shared<NullDisplay>();
        size_t place = 0;
        for (const auto& unit : state->units) {
            if (unit) {
                dropDisplays(*unit, null);
                // A unit that the reading would change is written again for the views.
                if (!settleAsRead(*unit))
                    unitTexts_.whole[place] = UnitTexts::none;
            }
            ++place;
        }
        newState_ = state;
        // Nothing records into them any more: the displays that did are gone.
        turnEvents_ = std::make_shared<PlaybackEvents>(std::move(events));
    }
    return true;
}

void LocalGame::applyXp(PlaybackEvents& events)
{
    TurnServerCalls::RankChanges changes;
    TurnServerCalls::Fault fault;
    if (calls()->giveGameXp(gameId, outcome.winningTeam, changes, fault) != TurnServerCalls::Status::Answered) {
        Trace::print("error applying xp for game %d", gameId);
        return;
    }
    // After every tick of the turn.
    const int32_t tick = GameParameters::instance()->ticksPerTurn + 1;
    for (const auto& [playerId, rank] : changes)
        events.push_back(std::make_shared<PlaybackPromotion>(tick, playerId, rank));
}

void LocalGame::startUnitTexts(const HexState& state, size_t textSize)
{
    // The units' texts of the state before the turn, and again as many for the views' copies
    // without orders, at most.
    unitTexts_.document = std::make_shared<StateDocument>(textSize * 2);
    unitTexts_.whole.assign(state.units.size(), UnitTexts::none);
    unitTexts_.noOrders.assign(state.units.size(), UnitTexts::none);
}

bool LocalGame::generatePlayerViews()
{
    views.clear();
    plainViews.clear();
    // The new state and the playback are read once and serve every player. The kept new state
    // gets what a reading derives from the document (sight blockers, teams, the check of
    // unit ids), so that it judges sight as the document read back would.
    std::shared_ptr<HexState> state = newState_;
    if (state) {
        if (!state->onRestored())
            return false;
    } else {
        state = std::make_shared<HexState>();
        const std::shared_ptr<ScopedReader> reader = DocumentText::reader(newStateText);
        if (!reader || !state->restoreFromReader(*reader))
            return false;
    }
    // The units' texts are the turn's, or start afresh for a state read back.
    if (!newState_ || !unitTexts_.document || unitTexts_.whole.size() != state->units.size())
        startUnitTexts(*state, stateText.size());
    // The playback as the text reads, with events that share no units with the new state.
    HexPlayback playback;
    if (turnEvents_) {
        if (!eventsAsRead(*turnEvents_, playback.events))
            return false;
    } else {
        const std::shared_ptr<ScopedReader> reader = DocumentText::reader(playbackText);
        if (!reader || !playback.restoreFromReader(*reader))
            return false;
    }
    std::vector<uint32_t> ids;
    for (const int32_t id : state->playerIds(true))
        ids.push_back(static_cast<uint32_t>(id));
    // One compression state serves every view of the turn, or of every turn.
    std::shared_ptr<Compressor> compressor = viewCompressor_;
    if (!compressor)
        compressor = std::make_shared<Compressor>(Compression::Level::Fast);
    std::vector<std::string> playbacks;
    if (!playbackViews(playback, ids, *compressor, playbacks))
        return false;
    for (size_t i = 0; i < ids.size(); ++i) {
        PlayerViewRecord record;
        record.playerId = ids[i];
        if (const auto stats = turnStats.find(record.playerId); stats != turnStats.end())
            record.stats = stats->second;
        if (!stateView(*state, record.playerId, *compressor, record.viewText))
            return false;
        record.playbackText = std::move(playbacks[i]);
        views.push_back(std::move(record));
    }
    return true;
}

bool LocalGame::eventsAsRead(const PlaybackEvents& recorded, std::list<std::shared_ptr<PlaybackEvent>>& out)
{
    // The kinds that hold only numbers, every one of them written, read back as they are written and
    // share nothing: they serve as recorded. Every other event is read back from its text, as a
    // client reads it.
    const auto plain = [](const PlaybackEvent* event) {
        if (!event)
            return false;
        const std::type_info& kind = typeid(*event);
        return kind == typeid(PlaybackMove) || kind == typeid(PlaybackShootUnit) ||
               kind == typeid(PlaybackShootGround) || kind == typeid(PlaybackRemoveUnit) ||
               kind == typeid(PlaybackGold) || kind == typeid(PlaybackHealUnit) ||
               kind == typeid(PlaybackDirectDamage) || kind == typeid(PlaybackSetOccupied) ||
               kind == typeid(PlaybackSetOwner) || kind == typeid(PlaybackUnload) ||
               kind == typeid(PlaybackEliminated) || kind == typeid(PlaybackPromotion);
    };
    HexPlayback others;
    for (const auto& event : recorded) {
        if (!plain(event.get()))
            others.events.push_back(event);
    }
    HexPlayback read;
    if (!others.events.empty()) {
        const std::string text = DocumentText::write(others);
        const std::shared_ptr<ScopedReader> reader = DocumentText::reader(text);
        if (!reader || !read.restoreFromReader(*reader) || read.events.size() != others.events.size())
            return false;
    }
    out.clear();
    auto next = read.events.begin();
    for (const auto& event : recorded)
        out.push_back(plain(event.get()) ? event : *next++);
    return true;
}

bool LocalGame::stateView(HexState& state, uint32_t playerId, Compressor& compressor, std::string& out)
{
    // Sight is judged on the whole state; the view holds the units seen, each unit's text written
    // once for every player who sees it, so that the state stays whole for the next player.
    // The view's copy of the state leaves the units out: the seen ones are added below.
    HexState view = copyWithoutUnits(state);
    SightUnits units;
    units.take(state);
    PlayerSight sight(state, playerId);
    sight.update(units);
    const std::vector<char>& seen = sight.seenByPlace();
    std::vector<size_t> numbers;
    size_t place = 0;
    for (const auto& unit : state.units) {
        if (!seen[place]) {
            ++place;
            continue;
        }
        view.units.push_back(unit);
        const bool ordersShown = ordersShownTo(*unit, playerId);
        size_t& number = ordersShown ? unitTexts_.whole[place] : unitTexts_.noOrders[place];
        if (number == UnitTexts::none) {
            if (ordersShown) {
                number = unitTexts_.document->add(*unit);
            } else {
                // Writing changes no unit: a copy loses the orders the player may not see.
                std::shared_ptr<Unit> copy = cloneUnit(*unit);
                copy->clearOrders();
                number = unitTexts_.document->add(*copy);
            }
        }
        numbers.push_back(number);
        ++place;
    }
    for (Player& player : view.players) {
        if (player.id != playerId)
            player.cards.clear();
    }
    std::vector<std::string_view> items;
    items.reserve(numbers.size());
    for (const size_t number : numbers)
        items.push_back(unitTexts_.document->item(number));
    PlainView plain;
    std::string& text = plain.text;
    if (!StateDocument::compose(view, items, text, &plain.unitsAt, keepPlainViews ? &plain.unitSizes : nullptr)) {
        // Whole, with copies of the units whose orders the player may not see.
        for (auto& unit : view.units) {
            if (!ordersShownTo(*unit, playerId)) {
                unit = cloneUnit(*unit);
                unit->clearOrders();
            }
        }
        text = DocumentText::write(view);
    }
    out = compressViews ? compressor.compress(text) : text;
    if (keepPlainViews)
        plainViews.push_back(std::move(plain));
    return true;
}

bool LocalGame::playbackViews(const HexPlayback& turnPlayback, const std::vector<uint32_t>& playerIds,
                              Compressor& compressor, std::vector<std::string>& out) const
{
    std::shared_ptr<HexState> previous = previousState_;
    if (previous) {
        previous->setDisplayFactory(std::make_shared<NullDisplayFactory>());
    } else {
        previous = std::make_shared<HexState>();
        previous->setDisplayFactory(std::make_shared<NullDisplayFactory>());
        const std::shared_ptr<ScopedReader> reader = DocumentText::reader(stateText);
        if (!reader || !previous->restoreFromReader(*reader))
            return false;
    }
    // Filtering plays the events on the state without changing them: one reading and one replay
    // serve all players.
    HexPlayback playback;
    playback.events = turnPlayback.events;
    playback.state = previous.get();
    std::vector<PlaybackEvents> seen;
    if (!playback.filterForPlayers(playerIds, seen))
        return false;
    out.clear();
    for (PlaybackEvents& events : seen) {
        playback.events.assign(events.begin(), events.end());
        std::string text = DocumentText::write(playback);
        out.push_back(compressViews ? compressor.compress(text) : std::move(text));
    }
    return true;
}

} // namespace vx
