/*
 * Turns calls on a TesseraReceiver into text, so that a test can compare what was reported, and in
 * which order, with plain strings. Each override passes its own name and its arguments, in the
 * order received, to record, which has describe render every argument by its type and appends the
 * finished line to log. The log only grows here; a test that reuses a receiver clears it between
 * steps. Contents of lists and records are not shown, so a test that needs them derives from this
 * class and copies them.
 */
#pragma once

#include "tessera/TesseraReceiver.h"

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace vx::test {

// A receiver that writes one line per operation that reaches it: the operation's name and its
// plain arguments (numbers, flags, texts in brackets); lists show their size, records a dash.
class LoggingReceiver : public TesseraReceiver {
public:
    // Up to onLogErrorError the methods come in pairs: one for the result and one for the fault,
    // which takes a number and a text. A refused submit, for example, logs "onSubmitOrdersError 4
    // [no offline game turn to take the orders]".
    void onPing(int a0) override { record("onPing", a0); }
    void onPingError(int a0, const std::string& a1) override { record("onPingError", a0, a1); }
    // The whole text goes into the line, however long, so a test must expect it in full.
    void onGetMap(const std::string& a0) override { record("onGetMap", a0); }
    void onGetMapError(int a0, const std::string& a1) override { record("onGetMapError", a0, a1); }
    // Two players, false, 1, an empty list and 1 give "onGetGameDetails #2 false 1 #0 1". The
    // player records themselves do not show.
    void onGetGameDetails(
        const std::vector<GamePlayerRecord>& a0, bool a1, int a2, const std::vector<int>& a3, int a4) override
    {
        record("onGetGameDetails", a0, a1, a2, a3, a4);
    }
    void onGetGameDetailsError(int a0, const std::string& a1) override { record("onGetGameDetailsError", a0, a1); }
    // The two lists, a5 and a6, appear only as counts between the plain values, so a login with
    // other games but the same number of them gives the same line.
    void onLogin(int a0, const std::string& a1, int a2, bool a3, int a4, const std::vector<MyGameRecord>& a5,
        const std::vector<TournamentRecord>& a6, int a7, const std::string& a8) override
    {
        record("onLogin", a0, a1, a2, a3, a4, a5, a6, a7, a8);
    }
    void onLoginError(int a0, const std::string& a1) override { record("onLoginError", a0, a1); }
    // The three texts are the previous view, the playback and the current view, in that order:
    // turn 2 logs "onGetPlayerGameState 2 [view 1] [playback 1] [view 2] 0 false #0". The map at
    // the end shows its number of entries.
    void onGetPlayerGameState(int a0, const std::string& a1, const std::string& a2, const std::string& a3, int a4,
        bool a5, const std::map<int, PlayerOverclock>& a6) override
    {
        record("onGetPlayerGameState", a0, a1, a2, a3, a4, a5, a6);
    }
    void onGetPlayerGameStateError(int a0, const std::string& a1) override
    {
        record("onGetPlayerGameStateError", a0, a1);
    }
    void onDebugPlayerGameState(
        int a0, int a1, const std::string& a2, const std::string& a3, const std::string& a4, int a5) override
    {
        record("onDebugPlayerGameState", a0, a1, a2, a3, a4, a5);
    }
    void onDebugPlayerGameStateError(int a0, const std::string& a1) override
    {
        record("onDebugPlayerGameStateError", a0, a1);
    }
    // With no arguments the line is the bare name, without a trailing space, and must be expected
    // exactly so.
    void onSubmitOrders() override { record("onSubmitOrders"); }
    void onSubmitOrdersError(int a0, const std::string& a1) override { record("onSubmitOrdersError", a0, a1); }
    void onSubscribeToGame(int a0) override { record("onSubscribeToGame", a0); }
    void onSubscribeToGameError(int a0, const std::string& a1) override { record("onSubscribeToGameError", a0, a1); }
    void onSubscribeToPlayerOnline() override { record("onSubscribeToPlayerOnline"); }
    void onSubscribeToPlayerOnlineError(int a0, const std::string& a1) override
    {
        record("onSubscribeToPlayerOnlineError", a0, a1);
    }
    void onUnsubscribeFromGame() override { record("onUnsubscribeFromGame"); }
    void onUnsubscribeFromGameError(int a0, const std::string& a1) override
    {
        record("onUnsubscribeFromGameError", a0, a1);
    }
    void onBattleMatchReq() override { record("onBattleMatchReq"); }
    void onBattleMatchReqError(int a0, const std::string& a1) override { record("onBattleMatchReqError", a0, a1); }
    void onCancelBattleMatch() override { record("onCancelBattleMatch"); }
    void onCancelBattleMatchError(int a0, const std::string& a1) override
    {
        record("onCancelBattleMatchError", a0, a1);
    }
    void onSendChat() override { record("onSendChat"); }
    void onSendChatError(int a0, const std::string& a1) override { record("onSendChatError", a0, a1); }
    void onGetTournaments(const std::vector<TournamentSummary>& a0) override { record("onGetTournaments", a0); }
    void onGetTournamentsError(int a0, const std::string& a1) override { record("onGetTournamentsError", a0, a1); }
    void onEnterTournament() override { record("onEnterTournament"); }
    void onEnterTournamentError(int a0, const std::string& a1) override { record("onEnterTournamentError", a0, a1); }
    void onLeaveTournament() override { record("onLeaveTournament"); }
    void onLeaveTournamentError(int a0, const std::string& a1) override { record("onLeaveTournamentError", a0, a1); }
    void onSubscribeToTournament(int a0) override { record("onSubscribeToTournament", a0); }
    void onSubscribeToTournamentError(int a0, const std::string& a1) override
    {
        record("onSubscribeToTournamentError", a0, a1);
    }
    // Takes full TournamentRecord entries where onGetTournaments takes TournamentSummary; in the
    // log both are just a count.
    void onSubscribeToTournamentsList(const std::vector<TournamentRecord>& a0) override
    {
        record("onSubscribeToTournamentsList", a0);
    }
    void onSubscribeToTournamentsListError(int a0, const std::string& a1) override
    {
        record("onSubscribeToTournamentsListError", a0, a1);
    }
    void onUnsubscribeFromTournamentsList() override { record("onUnsubscribeFromTournamentsList"); }
    void onUnsubscribeFromTournamentsListError(int a0, const std::string& a1) override
    {
        record("onUnsubscribeFromTournamentsListError", a0, a1);
    }
    void onSubscribeToSitngo() override { record("onSubscribeToSitngo"); }
    void onSubscribeToSitngoError(int a0, const std::string& a1) override
    {
        record("onSubscribeToSitngoError", a0, a1);
    }
    void onUnsubscribeFromSitngo() override { record("onUnsubscribeFromSitngo"); }
    void onUnsubscribeFromSitngoError(int a0, const std::string& a1) override
    {
        record("onUnsubscribeFromSitngoError", a0, a1);
    }
    void onUnsubscribeFromTournament() override { record("onUnsubscribeFromTournament"); }
    void onUnsubscribeFromTournamentError(int a0, const std::string& a1) override
    {
        record("onUnsubscribeFromTournamentError", a0, a1);
    }
    void onSurrender() override { record("onSurrender"); }
    void onSurrenderError(int a0, const std::string& a1) override { record("onSurrenderError", a0, a1); }
    void onCreateLobby(int a0, bool a1) override { record("onCreateLobby", a0, a1); }
    void onCreateLobbyError(int a0, const std::string& a1) override { record("onCreateLobbyError", a0, a1); }
    void onJoinLobby(int a0) override { record("onJoinLobby", a0); }
    void onJoinLobbyError(int a0, const std::string& a1) override { record("onJoinLobbyError", a0, a1); }
    void onExitLobby() override { record("onExitLobby"); }
    void onExitLobbyError(int a0, const std::string& a1) override { record("onExitLobbyError", a0, a1); }
    void onLaunchLobby() override { record("onLaunchLobby"); }
    void onLaunchLobbyError(int a0, const std::string& a1) override { record("onLaunchLobbyError", a0, a1); }
    void onChangeLobbySettings() override { record("onChangeLobbySettings"); }
    void onChangeLobbySettingsError(int a0, const std::string& a1) override
    {
        record("onChangeLobbySettingsError", a0, a1);
    }
    void onChangeLobbyPlayerSettings() override { record("onChangeLobbyPlayerSettings"); }
    void onChangeLobbyPlayerSettingsError(int a0, const std::string& a1) override
    {
        record("onChangeLobbyPlayerSettingsError", a0, a1);
    }
    void onGetMapList(const std::vector<MapRecord>& a0) override { record("onGetMapList", a0); }
    void onGetMapListError(int a0, const std::string& a1) override { record("onGetMapListError", a0, a1); }
    // The 64-bit value is printed at full width, because describe keeps the argument's own type
    // and does not narrow it to int.
    void onGetSystemTime(int64_t a0) override { record("onGetSystemTime", a0); }
    void onGetSystemTimeError(int a0, const std::string& a1) override { record("onGetSystemTimeError", a0, a1); }
    // The inventory is a record, so a player 5 would log "onGetPlayerInventory 5 -" whatever the
    // inventory holds.
    void onGetPlayerInventory(int a0, const InventoryRecord& a1) override { record("onGetPlayerInventory", a0, a1); }
    void onGetPlayerInventoryError(int a0, const std::string& a1) override
    {
        record("onGetPlayerInventoryError", a0, a1);
    }
    // Only the number of texts shows: three of them give "onOpenPack #3", whichever they are.
    void onOpenPack(const std::vector<std::string>& a0) override { record("onOpenPack", a0); }
    void onOpenPackError(int a0, const std::string& a1) override { record("onOpenPackError", a0, a1); }
    void onBuy() override { record("onBuy"); }
    void onBuyError(int a0, const std::string& a1) override { record("onBuyError", a0, a1); }
    void onGetPlayerStats(const PlayerStatsRecord& a0) override { record("onGetPlayerStats", a0); }
    void onGetPlayerStatsError(int a0, const std::string& a1) override { record("onGetPlayerStatsError", a0, a1); }
    // Flags are written as words, for example "onGiveAchievement true false", so they cannot be
    // confused with numbers.
    void onGiveAchievement(bool a0, bool a1) override { record("onGiveAchievement", a0, a1); }
    void onGiveAchievementError(int a0, const std::string& a1) override { record("onGiveAchievementError", a0, a1); }
    void onGiveGameXp(const std::vector<RankChangeRecord>& a0) override { record("onGiveGameXp", a0); }
    void onGiveGameXpError(int a0, const std::string& a1) override { record("onGiveGameXpError", a0, a1); }
    void onGetAchievements(const AchievementCounts& a0) override { record("onGetAchievements", a0); }
    void onGetAchievementsError(int a0, const std::string& a1) override { record("onGetAchievementsError", a0, a1); }
    void onGetPlayerDecks(const std::vector<DeckRecord>& a0) override { record("onGetPlayerDecks", a0); }
    void onGetPlayerDecksError(int a0, const std::string& a1) override { record("onGetPlayerDecksError", a0, a1); }
    void onTournamentCheckIn() override { record("onTournamentCheckIn"); }
    void onTournamentCheckInError(int a0, const std::string& a1) override
    {
        record("onTournamentCheckInError", a0, a1);
    }
    void onLogoff() override { record("onLogoff"); }
    void onLogoffError(int a0, const std::string& a1) override { record("onLogoffError", a0, a1); }
    // This one has a fault partner, unlike onPlayerStats further down; the full names keep the two
    // apart in the log.
    void onPushPlayerStats() override { record("onPushPlayerStats"); }
    void onPushPlayerStatsError(int a0, const std::string& a1) override { record("onPushPlayerStatsError", a0, a1); }
    void onPushPlayerInventory() override { record("onPushPlayerInventory"); }
    void onPushPlayerInventoryError(int a0, const std::string& a1) override
    {
        record("onPushPlayerInventoryError", a0, a1);
    }
    void onCreateChatRoom(int a0) override { record("onCreateChatRoom", a0); }
    void onCreateChatRoomError(int a0, const std::string& a1) override { record("onCreateChatRoomError", a0, a1); }
    void onJoinChat(int a0) override { record("onJoinChat", a0); }
    void onJoinChatError(int a0, const std::string& a1) override { record("onJoinChatError", a0, a1); }
    void onLeaveChat(int a0) override { record("onLeaveChat", a0); }
    void onLeaveChatError(int a0, const std::string& a1) override { record("onLeaveChatError", a0, a1); }
    void onGetCoopMissions(const std::vector<CoopMissionRecord>& a0) override { record("onGetCoopMissions", a0); }
    void onGetCoopMissionsError(int a0, const std::string& a1) override { record("onGetCoopMissionsError", a0, a1); }
    void onGetTrainingMissions(const std::vector<MissionRecord>& a0) override { record("onGetTrainingMissions", a0); }
    void onGetTrainingMissionsError(int a0, const std::string& a1) override
    {
        record("onGetTrainingMissionsError", a0, a1);
    }
    void onGetCampaignMissions(const std::vector<MissionRecord>& a0) override { record("onGetCampaignMissions", a0); }
    void onGetCampaignMissionsError(int a0, const std::string& a1) override
    {
        record("onGetCampaignMissionsError", a0, a1);
    }
    void onSendLocalGame() override { record("onSendLocalGame"); }
    void onSendLocalGameError(int a0, const std::string& a1) override { record("onSendLocalGameError", a0, a1); }
    void onLogError() override { record("onLogError"); }
    // The doubled word is right: the operation is itself called LogError, and the suffix marks its
    // fault.
    void onLogErrorError(int a0, const std::string& a1) override { record("onLogErrorError", a0, a1); }
    // From here on the methods have no fault partner. They are reached by pushes, and a push that
    // cannot be read leaves no line at all.
    void onTurnProcessingStarted(int a0) override { record("onTurnProcessingStarted", a0); }
    // The flag is the push's error member: game 900 with error true logs
    // "onTurnProcessingCompleted 900 true".
    void onTurnProcessingCompleted(int a0, bool a1) override { record("onTurnProcessingCompleted", a0, a1); }
    // The arguments are the player, the turn, whether the overclock stopped and what remains of
    // it, as in "onOrdersSubmitted 5 3 true 20". The game id is not among them, so a test must
    // read it from the push object.
    void onOrdersSubmitted(int a0, int a1, bool a2, int a3) override { record("onOrdersSubmitted", a0, a1, a2, a3); }
    // Both enums appear as their numeric values: a match in game 77 of type ffa4 logs
    // "onBattleMatchResult 0 77 3". Reordering either enum changes the expected lines.
    void onBattleMatchResult(MatchResult a0, int a1, MatchGameType a2) override
    {
        record("onBattleMatchResult", a0, a1, a2);
    }
    // The room comes before the player: a line from player 5 in room 1 to the team logs
    // "onReceiveChat 1 5 1 [hi]".
    void onReceiveChat(int a0, int a1, ChatTarget a2, const std::string& a3) override
    {
        record("onReceiveChat", a0, a1, a2, a3);
    }
    void onChatDelta(int a0, ChatDeltaKind a1, const std::vector<ChatMemberEntry>& a2) override
    {
        record("onChatDelta", a0, a1, a2);
    }
    // After the dash for the map come victory points, seconds per turn, overclock, turn limit, the
    // sealed deck flag, the sealed pack count, the slot count and the co-op flag, as in
    // "onLobbyState - 50 90 2 30 false 0 #1 true".
    void onLobbyState(const MapRecord& a0, int a1, int a2, int a3, int a4, bool a5, int a6,
        const std::vector<LobbyPlayerRecord>& a7, bool a8) override
    {
        record("onLobbyState", a0, a1, a2, a3, a4, a5, a6, a7, a8);
    }
    // The suffix keeps this push distinct from onLaunchLobby, the result of the call, which takes
    // no arguments.
    void onLaunchLobbyPush(int a0) override { record("onLaunchLobbyPush", a0); }
    void onServerMessage(int a0, const std::string& a1) override { record("onServerMessage", a0, a1); }
    void onOverclockStarted(int a0) override { record("onOverclockStarted", a0); }
    void onTournamentStatus(const TournamentRecord& a0) override { record("onTournamentStatus", a0); }
    void onSitngoState(int a0) override { record("onSitngoState", a0); }
    void onSitngoLaunch(int a0) override { record("onSitngoLaunch", a0); }
    void onPlayerStats(const PlayerStatsRecord& a0) override { record("onPlayerStats", a0); }
    void onPlayerInventory(const InventoryRecord& a0) override { record("onPlayerInventory", a0); }
    // The first count is players added, the second players removed, so "onPlayerOnline false #2
    // #2" is a partial update with two of each.
    void onPlayerOnline(bool a0, const std::vector<ChatMemberEntry>& a1, const std::vector<int>& a2) override
    {
        record("onPlayerOnline", a0, a1, a2);
    }
    void onAddedToChat(int a0) override { record("onAddedToChat", a0); }
    void onTournamentsList(const std::vector<TournamentSummary>& a0) override { record("onTournamentsList", a0); }
    void onMyGameStatus(const MyGameRecord& a0) override { record("onMyGameStatus", a0); }
    void onMyTournamentStatus(const TournamentRecord& a0) override { record("onMyTournamentStatus", a0); }
    // The text shows in full but the prize only as a dash, so its contents need a receiver that
    // copies it.
    void onPrizesAwarded(const std::string& a0, const PrizeRecord& a1) override { record("onPrizesAwarded", a0, a1); }

    // Holds one entry per call in the order of arrival. An empty log therefore proves that nobody
    // was told anything.
    std::vector<std::string> log;

private:
    // The order of the branches matters. bool is also an arithmetic type and would print as 1 or 0
    // further down, and std::string also has size(), so "hi" would come out as #2 instead of [hi].
    // The dash is left for whatever fits no other branch.
    template <class T> static std::string describe(const T& value)
    {
        // if constexpr drops the branches that do not fit T; with a plain if, std::to_string on a
        // record would not compile.
        if constexpr (std::is_same_v<T, bool>)
            return value ? "true" : "false";
        else if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<int>(value));
        else if constexpr (std::is_arithmetic_v<T>)
            return std::to_string(value);
        else if constexpr (std::is_same_v<T, std::string>)
            return "[" + value + "]";
        else if constexpr (requires { value.size(); })
            return "#" + std::to_string(value.size());
        else
            return "-";
    }

    // The name is passed as a literal by each override, and tests compare whole lines, so changing
    // one here breaks the tests that expect it.
    template <class... Args> void record(const char* name, const Args&... args)
    {
        // The fold over the comma operator handles the arguments from left to right and puts one
        // space before each; with no arguments it adds nothing.
        std::string line = name;
        ((line += " " + describe(args)), ...);
        log.push_back(line);
    }
};

} // namespace vx::test
