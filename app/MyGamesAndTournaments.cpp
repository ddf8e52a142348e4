/*
 * Merges status pushes and login lists into the player's games and tournaments. A push enters
 * through onMyGameStatus or onMyTournamentStatus, which hand the record to the matching update
 * method; that one looks the entry up by id and removes, overwrites or appends it. Removed games
 * leave their id in removedGameIds, which bars a late status from bringing them back; tournaments
 * have no such memory. Each change to a list is followed by changed, so listeners can read the
 * vectors directly.
 */
#include "app/MyGamesAndTournaments.h"

#include "tessera/TesseraConductor.h"
#include "tessera/rpcs/MyGameStatusPush.h"
#include "tessera/rpcs/MyTournamentStatusPush.h"

#include <algorithm>
#include <memory>

namespace vx {

// The object must already be owned by a shared_ptr, since shared_from_this throws
// std::bad_weak_ptr otherwise.
void MyGamesAndTournaments::registerPushes(TesseraConductor& conductor)
{
    // The conductor records each registration with its receiver.
    conductor.registerPush(std::make_shared<MyGameStatusPush>(shared_from_this()));
    conductor.registerPush(std::make_shared<MyTournamentStatusPush>(shared_from_this()));
}

void MyGamesAndTournaments::updateGame(const MyGameRecord& game)
{
    const auto listed = std::find_if(games.begin(), games.end(), [&](const MyGameRecord& g) { return g.gameId == game.gameId; });
    if (game.state == GameStatus::Completed || game.state == GameStatus::Error) {
        // The end of an unlisted game does nothing here: no signal, and its id is not recorded.
        if (listed != games.end())
            removeGame(game.gameId);
        return;
    }
    if (listed != games.end()) {
        // A status that leaves out the game's name or map keeps the ones known: the game is named
        // the same wherever it is said.
        MyGameRecord updated = game;
        // The merge works on a copy, because the listed entry must keep its old texts until they
        // are taken over.
        if (updated.gameName.empty())
            updated.gameName = listed->gameName;
        if (updated.mapName.empty())
            updated.mapName = listed->mapName;
        *listed = std::move(updated);
        changed();
    } else if (std::find(removedGameIds.begin(), removedGameIds.end(), game.gameId) == removedGameIds.end()) {
        games.push_back(game);
        changed();
    }
}

void MyGamesAndTournaments::updateTournament(const TournamentRecord& tournament)
{
    const auto listed = std::find_if(tournaments.begin(), tournaments.end(),
        [&](const TournamentRecord& t) { return t.tournamentId == tournament.tournamentId; });
    if (tournament.state == TournamentState::Completed) {
        if (listed != tournaments.end())
            removeTournament(tournament.tournamentId);
        return;
    }
    // The record replaces the old one whole, with no field kept; a removed tournament that reports
    // again is appended anew.
    if (listed != tournaments.end())
        *listed = tournament;
    else
        tournaments.push_back(tournament);
    changed();
}

void MyGamesAndTournaments::removeGame(int gameId)
{
    std::erase_if(games, [&](const MyGameRecord& g) { return g.gameId == gameId; });
    changed();
    removedGameIds.push_back(gameId);
}

void MyGamesAndTournaments::removeTournament(int tournamentId)
{
    std::erase_if(tournaments, [&](const TournamentRecord& t) { return t.tournamentId == tournamentId; });
    changed();
}

void MyGamesAndTournaments::replaceGames(std::vector<MyGameRecord> newGames)
{
    games = std::move(newGames);
    changed();
}

void MyGamesAndTournaments::replaceTournaments(std::vector<TournamentRecord> newTournaments)
{
    tournaments = std::move(newTournaments);
    changed();
}

void MyGamesAndTournaments::onMyGameStatus(const MyGameRecord& game)
{
    updateGame(game);
    // Sounds even when updateGame left the list alone, so a listener must bear a signal without a
    // change.
    changed();
}

void MyGamesAndTournaments::onMyTournamentStatus(const TournamentRecord& tournament)
{
    updateTournament(tournament);
    changed();
}

} // namespace vx
