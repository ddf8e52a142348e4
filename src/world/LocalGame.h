#pragma once

#include "world/GameOutcome.h"
#include "world/HexTurner.h"
#include "world/PlaybackEvent.h"
#include "world/PlayerViewRecord.h"
#include "world/TurnServerCalls.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class HexPlayback;
class HexState;
class Compressor;
class StateDocument;

// Runs one turn of a game without a game server: the caller fills in the state after the last
// turn, the turn number and every player's orders, and reads back the new state, the turn's
// playback, each human player's views of both and the outcome. Turn 0 sets a new game up. One
// record per processed turn; every output is text or plain values.
class LocalGame {
public:
    LocalGame() = default;

    // Processes the turn on previousState, read where it lies; false as soon as loading, running or
    // the views fail. The inputs are never changed by a failure, so the previous turn stays as it
    // was.
    bool processTurn(int32_t turnNumber, const std::map<uint32_t, std::string>& playerOrders,
                     const std::string& previousState);

    // Makes the state's map current: from the map cache, fetched from the server by id, or read
    // from the map file the state names.
    bool loadGame(const std::string& text);
    // Processes the turn and fills the outputs up to playbackText.
    bool runTurner();
    // Reads every non-empty orders text, in ascending player id; an Orders holding at least one
    // order becomes an entry. False when any text could not be read (the others are still read).
    bool parseOrders(HexTurner::PlayerOrders& out) const;
    // Fills views, one per human player of the new state.
    bool generatePlayerViews();
    // Asks for the players' experience at the game's end; rank changes become promotion events.
    void applyXp(PlaybackEvents& events);

    // Where the calls of the turn go (decks, awards, maps, experience); none: every call fails.
    void setServerCalls(std::shared_ptr<TurnServerCalls> calls) { serverCalls_ = std::move(calls); }
    // The seed of a new game's set-up; the clock's seconds when empty.
    void setSetupSeedSource(std::function<uint32_t()> source) { setupSeedSource_ = std::move(source); }
    // The compressor of the player views, kept from turn to turn by a caller that runs many turns;
    // without it each turn makes its own.
    void setViewCompressor(std::shared_ptr<Compressor> compressor) { viewCompressor_ = std::move(compressor); }
    // How processTurn reads the state before the turn into a fresh state, as DocumentText::read
    // reads it, by a caller that knows the text; none: DocumentText's reading.
    using StateReader = std::function<bool(const std::string& text, HexState& state)>;
    void setStateReader(StateReader reader) { stateReader_ = std::move(reader); }

    int32_t gameId = 0;
    int32_t turn = 0;
    // The state before the turn, for runTurner and generatePlayerViews called alone; processTurn
    // needs no copy of its own and leaves it empty.
    std::string stateText;
    std::map<uint32_t, std::string> orders; // player id -> that player's orders as text
    std::string newStateText;               // plain text
    // Where the new state's units' texts lie in newStateText: from newStateUnitsAt on, one after
    // the other, in the state's order; empty when they are not told apart.
    size_t newStateUnitsAt = 0;
    std::vector<size_t> newStateUnitSizes;
    std::string playbackText;               // plain text
    std::vector<PlayerViewRecord> views;
    // A view's state text as written, before compression, and where its units' texts lie in it:
    // from unitsAt on, one after the other, in the view's order. Without unitSizes (no unit, or
    // the view written whole) the units are not told apart.
    struct PlainView {
        std::string text;
        size_t unitsAt = 0;
        std::vector<size_t> unitSizes;
    };
    // With keepPlainViews, each view as written, in the order of views: for a caller in this
    // process that reads the views itself.
    bool keepPlainViews = false;
    std::vector<PlainView> plainViews;
    // Without compressViews the views' texts in views stay as written, plain: for a caller in
    // this process that sends them nowhere. Readers take both alike.
    bool compressViews = true;
    std::vector<int32_t> eliminatedPlayerIds;
    bool gameOver = false;
    GameOutcome outcome;
    bool awardsEnabled = false;
    std::map<uint32_t, HexTurner::PlayerTurnStats> turnStats;
    bool inactivityEnabled = true;

private:
    // Every output belongs to one call: none survives from an earlier one, and a turn that fails
    // half-way leaves none.
    void clearOutputs();
    // The installed calls, or calls that all fail at once.
    std::shared_ptr<TurnServerCalls> calls() const;
    // Makes the map with this id current, fetched from the server.
    bool fetchMap(int32_t mapId);
    // Makes "maps/<name>.bp2" current unless it already is.
    bool loadMapFromFile(const std::string& name);
    // Reads a state document, with the reason traced when it cannot be read.
    static bool restoreState(const std::string& text, HexState& state);
    // Makes the map of a read state current (see loadGame).
    bool loadMapOf(const HexState& state);
    // runTurner on a state already read from a text of textSize characters; the state gets its
    // recording displays here. With keepNewState the state after the turn is kept for
    // generatePlayerViews.
    bool runTurnerOn(std::shared_ptr<HexState> restored, bool keepNewState, size_t textSize);
    // Whether the text is one of this object's own, which processTurn replaces or clears.
    bool holdsText(const std::string& text) const;
    // What the player may see of the new state, and of the turn's playback (played on the state
    // before the turn); compressed with compressViews. The new state and the playback stay as they were.
    bool stateView(HexState& state, uint32_t playerId, Compressor& compressor, std::string& out);
    // The turn's recorded events as the playback's text reads back, in their order.
    static bool eventsAsRead(const PlaybackEvents& recorded, std::list<std::shared_ptr<PlaybackEvent>>& out);
    // Each player's view of the turn's playback, compressed with compressViews, in the order of playerIds.
    bool playbackViews(const HexPlayback& turnPlayback, const std::vector<uint32_t>& playerIds,
                       Compressor& compressor, std::vector<std::string>& out) const;

    std::shared_ptr<TurnServerCalls> serverCalls_;
    std::function<uint32_t()> setupSeedSource_;
    std::shared_ptr<Compressor> viewCompressor_;
    StateReader stateReader_;
    // The state before the turn, copied from processTurn's reading for the playback views; without
    // it (runTurner called alone) they read stateText again.
    std::shared_ptr<HexState> previousState_;
    // The state after processTurn's turn, kept for the state views; without it they read
    // newStateText.
    std::shared_ptr<HexState> newState_;
    // The events of processTurn's turn, for the playback views; without them they read
    // playbackText.
    std::shared_ptr<PlaybackEvents> turnEvents_;
    // The texts of the new state's units, each written once for the new state and every view: as
    // they are, and with their orders taken out for the players who may not see them.
    struct UnitTexts {
        static constexpr size_t none = static_cast<size_t>(-1);
        std::shared_ptr<StateDocument> document;
        std::vector<size_t> whole;      // by place in the state's unit list
        std::vector<size_t> noOrders;   // likewise
    };
    // Starts the texts of the units of state, read from a text of textSize characters; none
    // written yet.
    void startUnitTexts(const HexState& state, size_t textSize);
    UnitTexts unitTexts_;
};

} // namespace vx
