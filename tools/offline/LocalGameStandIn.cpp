// TEMPORARY: a minimal LocalGame until the real runner lands; removed on merging it.
#include "world/LocalGame.h"

#include "offline/OfflineText.h"

#include "brask/io/Compression.h"
#include "world/HexPlayback.h"
#include "world/MapCache.h"
#include "world/NullDisplayFactory.h"
#include "world/RecordDisplayFactory.h"

namespace vx {

// The three steps feed each other, so their order matters: loadGame checks that the state can be
// read and loads its map, runTurner writes newStateText and turnStats, and generatePlayerViews
// reads both. The first step that fails ends the turn, and later steps do not run.
bool LocalGame::processTurn(int32_t turnNumber, const std::map<uint32_t, std::string>& playerOrders,
                            const std::string& previousState)
{
    gameId = 0;
    turn = turnNumber;
    stateText = previousState;
    orders = playerOrders;
    gameOver = false;
    awardsEnabled = false;
    return loadGame(stateText) && runTurner() && generatePlayerViews();
}

bool LocalGame::loadGame(const std::string& text)
{
    // This reading only tests the text and yields the map's name; runTurner reads stateText again
    // into a state of its own.
    HexState state;
    state.setDisplayFactory(std::make_shared<NullDisplayFactory>());
    return OfflineText::read(text, state) && loadMapFile(state.map);
}

bool LocalGame::runTurner()
{
    PlaybackEvents events;
    auto state = std::make_shared<HexState>();
    // One factory, built over this turn's events, goes to the state here and to the turner below.
    auto factory = std::make_shared<RecordDisplayFactory>(events, &state->triggers);
    state->setDisplayFactory(factory);
    if (!OfflineText::read(stateText, *state))
        return false;
    HexTurner::PlayerOrders list;
    for (const auto& [id, text] : orders) {
        // A player whose text is empty or holds no orders is left out of the list, but a single
        // unreadable text fails the turn for everyone.
        if (text.empty())
            continue;
        Orders parsed;
        if (!OfflineText::read(text, parsed))
            return false;
        if (!parsed.orders.empty())
            list.emplace_back(id, parsed);
    }
    HexTurner turner;
    turner.setAwardsEnabled(awardsEnabled);
    turner.setInactivityEnabled(inactivityEnabled);
    turner.setDisplayFactory(factory);
    turner.setTurn(turn);
    turner.setState(state);
    turner.setSetupSeedSource(setupSeedSource_);
    if (!turner.processTurn(list, events, eliminatedPlayerIds))
        return false;
    turnStats = turner.turnStats();
    if (turner.gameOver) {
        gameOver = true;
        outcome = turner.outcome;
    }
    newStateText = OfflineText::write(*state);
    HexPlayback playback;
    playback.events.assign(events.begin(), events.end());
    playbackText = OfflineText::write(playback);
    // The state and its units let go of their displays only after both texts are written. The
    // factory was built over the local events, which end with this function.
    state->setDisplayFactory(nullptr);
    for (const auto& unit : state->units)
        unit->setDisplay(nullptr);
    return true;
}

bool LocalGame::generatePlayerViews()
{
    views.clear();
    HexState full;
    if (!OfflineText::read(newStateText, full))
        return false;
    for (int32_t id : full.playerIds(true)) {
        PlayerViewRecord record;
        record.playerId = static_cast<uint32_t>(id);
        record.stats = turnStats[record.playerId];
        HexState view;
        OfflineText::read(newStateText, view);
        // The visible units are gathered in a separate list because isUnitVisibleTo asks the view
        // itself, which must keep its whole unit list until the loop is done.
        Unit::Units kept;
        for (const auto& unit : view.units) {
            if (view.isUnitVisibleTo(record.playerId, *unit))
                kept.push_back(unit);
        }
        view.units = kept;
        record.viewText = Compression::compressString(OfflineText::write(view));
        views.push_back(record);
    }
    return true;
}

void LocalGame::applyXp(PlaybackEvents&) {}

} // namespace vx
