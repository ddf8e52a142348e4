/*
 * Converts between the protocol's enumeration texts and the numbers of the enum classes. Each
 * table is a constant array whose index is the number, so two templates serve them all: lookUp
 * scans for an exact text and casts its index, textOf checks the range and then indexes.
 */
#include "tessera/ValueTables.h"

#include <array>
#include <utility>

namespace vx {

namespace {

// The index becomes the enumerator: "completed" at index 2 of the tournament states gives
// TournamentState::Completed. Without a match out keeps its value, so a caller can preset a
// default.
template <class E, size_t N>
bool lookUp(const std::array<std::string_view, N>& texts, std::string_view text, E& out)
{
    for (size_t i = 0; i < N; ++i) {
        if (texts[i] == text) {
            out = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

template <size_t N>
std::string textOf(const std::array<std::string_view, N>& texts, int number, std::string_view otherwise)
{
    // The sign is tested before the cast, which would turn a negative number into a huge index.
    if (number < 0 || static_cast<size_t>(number) >= N)
        return std::string(otherwise);
    return std::string(texts[static_cast<size_t>(number)]);
}

// Each table lists its texts in number order.
constexpr std::array<std::string_view, 4> gameStatusTexts{"running", "completed", "paused", "error"};
// A text inserted in the middle shifts the numbers after it, so table and enum must change
// together.
constexpr std::array<std::string_view, 4> tournamentStateTexts{"registering", "running", "completed", "cancelled"};
constexpr std::array<std::string_view, 4> tournamentTypeTexts{"ffa", "2v2Random", "1v1Sealed", "1v1Constructed"};
// Some formats of the tournament table return here with another spelling and number: "1v1Sealed"
// is 2 there, "1v1sealed" is 1 here.
constexpr std::array<std::string_view, 5> matchGameTypeTexts{
    "random2v2sealed", "1v1sealed", "1v1constructed", "ffa4", "coop"};
constexpr std::array<std::string_view, 4> matchResultTexts{"match", "timeout", "fail", "cancelled"};
constexpr std::array<std::string_view, 3> chatTargetTexts{"all", "team", "player"};
constexpr std::array<std::string_view, 3> chatDeltaKindTexts{"state", "addPlayer", "removePlayer"};
constexpr std::array<std::string_view, 5> gameKindTexts{"public", "battlematch", "tournament", "coop", "user"};

} // namespace

bool toGameStatus(std::string_view text, GameStatus& out) { return lookUp(gameStatusTexts, text, out); }
bool toTournamentState(std::string_view text, TournamentState& out) { return lookUp(tournamentStateTexts, text, out); }
bool toTournamentType(std::string_view text, TournamentType& out) { return lookUp(tournamentTypeTexts, text, out); }
bool toMatchGameType(std::string_view text, MatchGameType& out) { return lookUp(matchGameTypeTexts, text, out); }
bool toMatchResult(std::string_view text, MatchResult& out) { return lookUp(matchResultTexts, text, out); }
bool toChatTarget(std::string_view text, ChatTarget& out) { return lookUp(chatTargetTexts, text, out); }
bool toChatDeltaKind(std::string_view text, ChatDeltaKind& out) { return lookUp(chatDeltaKindTexts, text, out); }

// 2 gives "completed"; 4 and -1 give "unknown".
std::string tournamentStateText(int state) { return textOf(tournamentStateTexts, state, "unknown"); }
std::string chatTargetText(int target) { return textOf(chatTargetTexts, target, "all"); }
std::string gameKindText(int kind) { return textOf(gameKindTexts, kind, ""); }

} // namespace vx
