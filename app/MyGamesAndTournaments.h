#pragma once

#include "brask/Signal.h"
#include "tessera/MyGameRecord.h"
#include "tessera/TesseraReceiver.h"
#include "tessera/TournamentRecord.h"

#include <vector>

namespace vx {

class TesseraConductor;

// The logged-in player's running games and tournaments, in arrival order, kept current from the
// login reply and the "MyGameStatus" and "MyTournamentStatus" pushes; screens listen to changed.
// A game removed once is never added again during the run.
class MyGamesAndTournaments : public TesseraReceiver {
public:
    // Registers the two pushes with the conductor; dropPushes gives them up.
    void registerPushes(TesseraConductor& conductor);

    // Completed or error: removes the game when listed. Running or paused: overwrites the listed
    // entry or appends the game, unless it was removed before.
    void updateGame(const MyGameRecord& game);
    // Completed: removes the tournament when listed. Any other state: overwrites or appends.
    void updateTournament(const TournamentRecord& tournament);
    // Removes every entry with the id and remembers it as removed, listed or not.
    void removeGame(int gameId);
    void removeTournament(int tournamentId);
    // The lists of a new login, each followed by changed.
    void replaceGames(std::vector<MyGameRecord> newGames);
    void replaceTournaments(std::vector<TournamentRecord> newTournaments);

    void onMyGameStatus(const MyGameRecord& game) override;
    void onMyTournamentStatus(const TournamentRecord& tournament) override;

    signal0 changed;
    std::vector<MyGameRecord> games;
    std::vector<TournamentRecord> tournaments;
    std::vector<int> removedGameIds;
};

} // namespace vx
