#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class HexState;
class UnitDisplayFactory;
class UnitOrder;

// The client's game-state flow: carries the open game through its turns. It loads the player game
// state the server sends for a turn, rebuilds the two states the client keeps of the game (the
// playback of the last turn and the edit state of the next), switches the view between playback,
// turn editing and deck editing, steps the playback, buys units, collects and submits the turn's
// orders, and leaves the game. What it keeps lives in GameFlowState and GameContext.
//
// Main thread only; the client state machine and the screens' commands call these one at a time.
// Nothing here throws: failures are results, trace lines and game-log lines.

// Makes the two empty states of a newly joined game ("playback" and "edit"), each with the display
// factory, stores them in GameContext and makes the playback state the shown one.
void createGameStates(std::shared_ptr<UnitDisplayFactory> displayFactory);

// Takes the three texts of a player game state for a turn and rebuilds the edit state and, from
// turn 2 on when there is a playback, the playback. Turn 0 is refused. The edits in progress on the
// old turn end first. A state shown before is detached and stays so until the next mode switch.
// True when everything due was rebuilt.
bool loadGameState(const std::string& playbackText, int32_t turnNumber, const std::string& gameStateText,
                   const std::string& previousStateText);
// Rebuilds the edit state from the stored game state text: the edits in progress ended first (an
// open card refunded), then undo history and pending orders dropped. A surrender stays: it is the
// game's, not an edit of the turn. True when the state and its map were loaded.
bool resetEditState();
// Fills the state from the stored game state text and loads its map; creates its unit displays when
// it has a display factory. A map that cannot be loaded is reported to the trace, the game log and
// the server. True when the state and its map were loaded.
bool reloadEditState(HexState& target);
// Rebuilds the playback and the playback state (the view before the last turn) from the stored
// texts. False, the edit state still usable, when either cannot be read.
bool restorePlayback();
// Dims every hex of the terrain, then undims those the local player sees in the shown state.
void updateFogOfWar();

// Shows the playback of the last turn and starts it.
bool setPlaybackMode();
// Shows the edit state for the player to edit the turn, with the turn's mission dialog if any.
bool enterEditTurn();
// Shows the edit state with the deck dialog on top (the first turn of a game).
bool setDeckEditMode();
// Opens the deck page of the turn on screen, unless it is open; false when it was open or cannot
// be made. A lost connection closes it with the game's windows; the same turn, when it comes
// again, is not loaded again but opens its page again this way.
bool openDeckPage();

// One frame of the playback; false once it is not running, has ended or failed.
bool updatePlayback(float frameSeconds);

// Orders for the local player's units whose orders differ from the state the server sent (and for
// units bought this turn), in the edit state's order.
std::vector<std::shared_ptr<UnitOrder>> collectUnitOrders();

// What the local player may do in the open game now. Each is the one rule of its action, asked by
// the action's command (GameAction) whenever it runs and mirrored by every button and key of it,
// so that no screen decides it on its own.
//
// Surrender: the game is his (not a replay), open, not over, no surrender of his is marked or
// under way, and, online, the connection is up (the surrender is a call to the server).
bool canSurrender();
// Surrendering with the turn's orders (the order panel's): as canSurrender, but nothing is sent
// until the turn is, so no connection is asked for now (the submission asks its own rule).
bool canSurrenderWithTheTurn();
// Changing the turn (buying and placing, giving a unit orders, playing a card): the turn is shown
// for editing (not its playback, its processing or loading, nor after the game is over or in a
// replay), it is not surrendered, and neither its surrender nor its submission is under way. Undo and
// redo follow it too.
bool canChangeTurn();
bool canBuy();
bool canOrder();
bool canPlayCard();
// Taking back all of the turn's edits at once: as changing it, except that a surrender marked does
// not stop it (it takes back the edits, never the surrender).
bool canUndoAll();
// Submitting the turn (or the surrender marked to go with it): the turn or deck is edited, the game
// is not over nor a replay, and neither a submission of it nor a surrender is under way.
bool canSubmit();
// Submitting the deck of the game's first turn: the deck is being edited (the client shows the deck
// page's turn), the game is not over nor a replay, it is not surrendered and no submission of it is
// under way.
bool canSubmitDeck();
// Playing the last turn back again: the turn is on screen for editing and has a playback of a turn
// played (from the second turn played on: the first has only the deck turn behind it).
bool canReplayTurn();
// Leaves the open game and empties what the client kept of it.
void exitGame();

} // namespace vx
