#pragma once

#include "tessera/DeckRecord.h"
#include "tessera/GamePlayerRecord.h"
#include "tessera/InventoryRecord.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// What the calls that answer themselves during an offline game need of the offline game runner.
// The runner implements it and installs itself here while it exists; the calls reach it through
// `current` when the conductor asks them to answer locally.
class LocalAnswers {
public:
    virtual ~LocalAnswers() = default;

    // The local player's view of the newest turn; the previous state and the playback stay empty
    // on the first turn. False when no turn exists yet.
    virtual bool getPlayerGameState(
        int& turnNumber, std::string& gameState, std::string& previousState, std::string& playback) = 0;
    // The players of the offline game: the local player and the computer player.
    virtual std::vector<GamePlayerRecord> getGameDetails() = 0;
    // Keeps the orders as those of the newest turn and makes the next turn-processing push due.
    // False, keeping nothing, when no turn exists to take them.
    virtual bool submitOrders(const std::string& orders) = 0;
    // The logged-in player's decks, as the session holds them.
    virtual std::vector<DeckRecord> playerDecks() = 0;
    // The local player's cards, packs and points when the game is played without a login, which
    // leaves the server nothing to answer for; false, and the call goes to the server as usual,
    // for a logged-in player, whose collection is the server's.
    virtual bool playerInventory(InventoryRecord& /*out*/) { return false; }

    // The runner of the run; empty when none is installed.
    static std::shared_ptr<LocalAnswers> current();
    static void install(const std::shared_ptr<LocalAnswers>& server);

private:
    static std::weak_ptr<LocalAnswers>& slot();
};

} // namespace vx
