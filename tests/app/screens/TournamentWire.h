/*
 * Builds the text of tournament values for scripted server traffic, starting from the client's own
 * TournamentSummary and TournamentRecord. summaryMembers and statusMembers turn one struct into a
 * Members list, which a test may alter by name before wire::st joins it; summaryValue, listValue
 * and statusValue go the whole way to a finished value. Enums and times pass through the small
 * word functions first. Nothing is kept between calls, so each value depends on the argument
 * alone.
 */
#pragma once

// Tournament values as the server writes them, for the scripted replies and pushes of the tests.

#include "support/ReplyDocuments.h"
#include "tessera/TournamentRecord.h"
#include "tessera/TournamentSummary.h"
#include "tessera/ValueTables.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace vx::test {

// A time as the server's dateTime values carry it, in UTC: "20210306T05:06:00".
inline std::string isoTime(int64_t seconds)
{
    const auto when = static_cast<time_t>(seconds);
    tm utc{};
    // gmtime_r does not look at TZ, so 1615007160 gives "20210306T05:06:00" in whichever zone a
    // test runs. That is 17 characters, well inside the 32 of the buffer.
    gmtime_r(&when, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H:%M:%S", &utc);
    return buffer;
}

// "registering", "running", "completed", "cancelled".
inline std::string stateWord(TournamentState state)
{
    return tournamentStateText(static_cast<int>(state));
}

// "ffa", "2v2Random", "1v1Sealed", "1v1Constructed".
inline std::string typeWord(TournamentType type)
{
    // There is no default case, so a compiler that checks enum switches can point out an
    // enumerator without a word. A value outside the enum falls to the return below and reads as
    // "ffa".
    switch (type) {
    case TournamentType::Ffa:
        return "ffa";
    case TournamentType::Random2v2:
        return "2v2Random";
    case TournamentType::Sealed1v1:
        return "1v1Sealed";
    case TournamentType::Constructed1v1:
        return "1v1Constructed";
    }
    return "ffa";
}

using Members = std::vector<std::pair<std::string, std::string>>;

// An entry's members as the server sends them in the "TournamentsList" push.
inline Members summaryMembers(const TournamentSummary& t)
{
    using namespace wire;
    // The prizes become finished structs first, in the order of t.prizes, because arr joins
    // elements that are already values.
    std::vector<std::string> prizes;
    for (const PrizeRecord& p : t.prizes)
        prizes.push_back(st({{"packs", i(p.packs)}, {"points", i(p.points)}}));
    return {{"tournamentId", i(t.tournamentId)}, {"state", s(stateWord(t.state))}, {"type", s(typeWord(t.type))},
        {"name", s(t.name)}, {"start", dateTime(isoTime(t.start))}, {"round", i(t.round)}, {"sitngo", b(t.sitngo)},
        {"teamsPerGame", i(t.teamsPerGame)}, {"playersPerTeam", i(t.playersPerTeam)}, {"maxRounds", i(t.maxRounds)},
        {"playersEntered", i(t.playersEntered)}, {"sitngoCount", i(t.sitngoCount)}, {"pointCost", i(t.pointCost)},
        {"packCost", i(t.packCost)}, {"prizeCode", s(t.prizeCode)}, {"prizes", arr(prizes)}};
}

inline std::string summaryValue(const TournamentSummary& t)
{
    return wire::st(summaryMembers(t));
}

// The list as the "TournamentsList" push carries it.
inline std::string listValue(const std::vector<TournamentSummary>& entries)
{
    std::vector<std::string> values;
    for (const TournamentSummary& t : entries)
        values.push_back(summaryValue(t));
    return wire::arr(values);
}

inline const char* gameWord(GameStatus state)
{
    // A status without a case of its own is sent as "running".
    switch (state) {
    case GameStatus::Completed:
        return "completed";
    case GameStatus::Paused:
        return "paused";
    case GameStatus::Error:
        return "error";
    default:
        return "running";
    }
}

// The record's members as the server pushes them in "TournamentStatus" (without prizes).
inline Members statusMembers(const TournamentRecord& r)
{
    using namespace wire;
    std::vector<std::string> players;
    for (const TournamentPlayer& p : r.players)
        players.push_back(st({{"playerId", i(p.playerId)}, {"name", s(p.name)}, {"roundEliminated", i(p.roundEliminated)},
            {"checkedIn", b(p.checkedIn)}}));
    std::vector<std::string> games;
    for (const TournamentGame& g : r.games) {
        // A game names its seats by bare player id; the names stand only in the players array.
        std::vector<std::string> seats;
        for (const int id : g.players)
            seats.push_back(i(id));
        games.push_back(st({{"gameId", i(g.gameId)}, {"state", s(gameWord(g.state))}, {"round", i(g.round)},
            {"turn", i(g.turn)}, {"players", arr(seats)}}));
    }
    // The type is sent as "ffa" whatever r.type holds.
    return {{"tournamentId", i(r.tournamentId)}, {"name", s(r.name)}, {"type", s("ffa")},
        {"start", dateTime(isoTime(r.start))}, {"state", s(stateWord(r.state))}, {"teamsPerGame", i(r.teamsPerGame)},
        {"playersPerTeam", i(r.playersPerTeam)}, {"maxRounds", i(r.maxRounds)}, {"minPlayers", i(r.minPlayers)},
        {"round", i(r.round)}, {"inviteOnly", b(r.inviteOnly)}, {"roundStartTimer", b(r.roundStartTimer)},
        {"roundStartTime", dateTime(isoTime(r.roundStartTime))}, {"pointCost", i(r.pointCost)},
        {"packCost", i(r.packCost)}, {"prizeCode", s(r.prizeCode)}, {"players", arr(players)}, {"games", arr(games)}};
}

// Spring Cup (42), registering: eight seats (two teams of one, three rounds), 150 points and 2
// packs, Bob and alice entered.
inline TournamentRecord registeringSpringCup(int64_t start)
{
    // The eight seats are 2 teams to the power of 3 rounds, times 1 player a team. The start is
    // the caller's, so a test can place it before or after its own clock; members not set here
    // keep their defaults.
    TournamentRecord r;
    r.tournamentId = 42;
    r.name = "Spring Cup";
    r.state = TournamentState::Registering;
    r.teamsPerGame = 2;
    r.playersPerTeam = 1;
    r.maxRounds = 3;
    r.minPlayers = 4;
    r.pointCost = 150;
    r.packCost = 2;
    r.start = start;
    r.players = {{7, "Bob", 0, false}, {8, "alice", 0, true}};
    return r;
}

inline std::string statusValue(const TournamentRecord& r)
{
    return wire::st(statusMembers(r));
}

} // namespace vx::test
