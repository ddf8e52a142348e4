#pragma once

#include <string>
#include <string_view>

namespace vx {

// Enumeration texts of the protocol and their numbers. Texts compare exactly; each table takes
// only its own texts. The readers leave a field unchanged when its text is not in the table.

enum class GameStatus { Running = 0, Completed = 1, Paused = 2, Error = 3 };
enum class TournamentState { Registering = 0, Running = 1, Completed = 2, Cancelled = 3 };
// Game formats as the tournament records write them.
enum class TournamentType { Ffa = 0, Random2v2 = 1, Sealed1v1 = 2, Constructed1v1 = 3 };
// Game formats as the match-search results write them.
enum class MatchGameType { Random2v2Sealed = 0, Sealed1v1 = 1, Constructed1v1 = 2, Ffa4 = 3, Coop = 4 };
enum class MatchResult { Match = 0, Timeout = 1, Fail = 2, Cancelled = 3 };
enum class ChatTarget { All = 0, Team = 1, Player = 2 };
enum class ChatDeltaKind { State = 0, AddPlayer = 1, RemovePlayer = 2 };
// Written only, in the map-list request.
enum class GameKind { Public = 0, BattleMatch = 1, Tournament = 2, Coop = 3, User = 4 };

bool toGameStatus(std::string_view text, GameStatus& out);
bool toTournamentState(std::string_view text, TournamentState& out);
bool toTournamentType(std::string_view text, TournamentType& out);
bool toMatchGameType(std::string_view text, MatchGameType& out);
bool toMatchResult(std::string_view text, MatchResult& out);
bool toChatTarget(std::string_view text, ChatTarget& out);
bool toChatDeltaKind(std::string_view text, ChatDeltaKind& out);

// "unknown" for a number not in the table.
std::string tournamentStateText(int state);
// "all" for a number not in the table.
std::string chatTargetText(int target);
// Empty for a number not in the table.
std::string gameKindText(int kind);

} // namespace vx
