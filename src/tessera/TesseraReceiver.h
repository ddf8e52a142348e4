#pragma once

#include "tessera/AchievementCounts.h"
#include "tessera/ChatMemberEntry.h"
#include "tessera/CoopMissionRecord.h"
#include "tessera/DeckRecord.h"
#include "tessera/GamePlayerRecord.h"
#include "tessera/InventoryRecord.h"
#include "tessera/LobbyPlayerRecord.h"
#include "tessera/MapRecord.h"
#include "tessera/MissionRecord.h"
#include "tessera/MyGameRecord.h"
#include "tessera/PlayerOverclock.h"
#include "tessera/PlayerStatsRecord.h"
#include "tessera/PrizeRecord.h"
#include "tessera/RankChangeRecord.h"
#include "tessera/TournamentRecord.h"
#include "tessera/TournamentSummary.h"
#include "tessera/ValueTables.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vx {

// The interface through which calls report their replies and pushes their values: per call a
// success operation with the values read and an error operation with the fault, per push one
// operation. Every operation does nothing by default, so a receiver overrides what it handles.
// Receivers are always owned by shared pointers; calls and pushes keep theirs alive.
//
// The order of the operations is part of the interface: the reserved ones keep their places.
class TesseraReceiver : public std::enable_shared_from_this<TesseraReceiver> {
public:
    TesseraReceiver() = default;
    TesseraReceiver(const TesseraReceiver&) = delete;
    TesseraReceiver& operator=(const TesseraReceiver&) = delete;
    // Push registrations are not removed here: a receiver gives them up with dropPushes.
    virtual ~TesseraReceiver() = default;

    // Replies: success, then error with (faultCode, faultString).
    virtual void reservedReply1(int32_t /*a*/, int32_t /*b*/) {}
    virtual void reservedReply1Error(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void reservedReply3(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/, int32_t /*d*/, int32_t /*e*/) {}
    virtual void reservedReply3Error(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void reservedReply5() {}
    virtual void reservedReply5Error(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void reservedReply7() {}
    virtual void reservedReply7Error(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void reservedReply9() {}
    virtual void reservedReply9Error(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onPing(int /*value*/) {}
    virtual void onPingError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetMap(const std::string& /*data*/) {}
    virtual void onGetMapError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetGameDetails(const std::vector<GamePlayerRecord>& /*players*/, bool /*sealedDeck*/,
        int /*currentTurn*/, const std::vector<int>& /*publishers*/, int /*minTeams*/) {}
    virtual void onGetGameDetailsError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onLogin(int /*playerId*/, const std::string& /*username*/, int /*rank*/, bool /*superUser*/,
        int /*globalChatRoomId*/, const std::vector<MyGameRecord>& /*games*/,
        const std::vector<TournamentRecord>& /*tournaments*/, int /*bootCampMapId*/,
        const std::string& /*webSessionKey*/) {}
    virtual void onLoginError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetPlayerGameState(int /*turnNumber*/, const std::string& /*previousState*/,
        const std::string& /*playback*/, const std::string& /*gameState*/, int /*endOfTurnTime*/,
        bool /*inOverclock*/, const std::map<int, PlayerOverclock>& /*overclocks*/) {}
    virtual void onGetPlayerGameStateError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onDebugPlayerGameState(int /*playerId*/, int /*turn*/, const std::string& /*previousState*/,
        const std::string& /*playback*/, const std::string& /*gameState*/, int /*secondsRemaining*/) {}
    virtual void onDebugPlayerGameStateError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onSubmitOrders() {}
    virtual void onSubmitOrdersError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void reservedReply25(int32_t /*a*/, int32_t /*b*/, int32_t /*c*/) {}
    virtual void reservedReply25Error(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onSubscribeToGame(int /*value*/) {}
    virtual void onSubscribeToGameError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onSubscribeToPlayerOnline() {}
    virtual void onSubscribeToPlayerOnlineError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onUnsubscribeFromGame() {}
    virtual void onUnsubscribeFromGameError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onBattleMatchReq() {}
    virtual void onBattleMatchReqError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onCancelBattleMatch() {}
    virtual void onCancelBattleMatchError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onSendChat() {}
    virtual void onSendChatError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void reservedReply39(int32_t /*a*/) {}
    virtual void reservedReply39Error(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetTournaments(const std::vector<TournamentSummary>& /*tournaments*/) {}
    virtual void onGetTournamentsError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onEnterTournament() {}
    virtual void onEnterTournamentError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onLeaveTournament() {}
    virtual void onLeaveTournamentError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onSubscribeToTournament(int /*value*/) {}
    virtual void onSubscribeToTournamentError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onSubscribeToTournamentsList(const std::vector<TournamentRecord>& /*tournaments*/) {}
    virtual void onSubscribeToTournamentsListError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onUnsubscribeFromTournamentsList() {}
    virtual void onUnsubscribeFromTournamentsListError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onSubscribeToSitngo() {}
    virtual void onSubscribeToSitngoError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onUnsubscribeFromSitngo() {}
    virtual void onUnsubscribeFromSitngoError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onUnsubscribeFromTournament() {}
    virtual void onUnsubscribeFromTournamentError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onSurrender() {}
    virtual void onSurrenderError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onCreateLobby(int /*chatRoomId*/, bool /*isCoop*/) {}
    virtual void onCreateLobbyError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onJoinLobby(int /*value*/) {}
    virtual void onJoinLobbyError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onExitLobby() {}
    virtual void onExitLobbyError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onLaunchLobby() {}
    virtual void onLaunchLobbyError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onChangeLobbySettings() {}
    virtual void onChangeLobbySettingsError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onChangeLobbyPlayerSettings() {}
    virtual void onChangeLobbyPlayerSettingsError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetMapList(const std::vector<MapRecord>& /*maps*/) {}
    virtual void onGetMapListError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void reservedReply75(int32_t /*a*/) {}
    virtual void reservedReply75Error(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetSystemTime(int64_t /*serverTime*/) {}
    virtual void onGetSystemTimeError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetPlayerInventory(int /*playerId*/, const InventoryRecord& /*inventory*/) {}
    virtual void onGetPlayerInventoryError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onOpenPack(const std::vector<std::string>& /*cards*/) {}
    virtual void onOpenPackError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onBuy() {}
    virtual void onBuyError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetPlayerStats(const PlayerStatsRecord& /*stats*/) {}
    virtual void onGetPlayerStatsError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGiveAchievement(bool /*awarded*/, bool /*promoted*/) {}
    virtual void onGiveAchievementError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGiveGameXp(const std::vector<RankChangeRecord>& /*changes*/) {}
    virtual void onGiveGameXpError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetAchievements(const AchievementCounts& /*counts*/) {}
    virtual void onGetAchievementsError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetPlayerDecks(const std::vector<DeckRecord>& /*decks*/) {}
    virtual void onGetPlayerDecksError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void reservedReply95(int32_t /*a*/) {}
    virtual void reservedReply95Error(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void reservedReply97() {}
    virtual void reservedReply97Error(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onTournamentCheckIn() {}
    virtual void onTournamentCheckInError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onLogoff() {}
    virtual void onLogoffError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void reservedReply103() {}
    virtual void reservedReply103Error(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onPushPlayerStats() {}
    virtual void onPushPlayerStatsError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onPushPlayerInventory() {}
    virtual void onPushPlayerInventoryError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onCreateChatRoom(int /*roomId*/) {}
    virtual void onCreateChatRoomError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onJoinChat(int /*value*/) {}
    virtual void onJoinChatError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onLeaveChat(int /*value*/) {}
    virtual void onLeaveChatError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetCoopMissions(const std::vector<CoopMissionRecord>& /*missions*/) {}
    virtual void onGetCoopMissionsError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetTrainingMissions(const std::vector<MissionRecord>& /*missions*/) {}
    virtual void onGetTrainingMissionsError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onGetCampaignMissions(const std::vector<MissionRecord>& /*missions*/) {}
    virtual void onGetCampaignMissionsError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onSendLocalGame() {}
    virtual void onSendLocalGameError(int /*faultCode*/, const std::string& /*faultString*/) {}
    virtual void onLogError() {}
    virtual void onLogErrorError(int /*faultCode*/, const std::string& /*faultString*/) {}

    // Records a push registration made for this receiver.
    virtual void addPushId(int id);
    // Hands every recorded registration to the running conductor for removal and forgets them.
    virtual void dropPushes();

    // Pushes.
    virtual void reservedPush127(int32_t /*a*/) {}
    virtual void onTurnProcessingStarted(int /*gameId*/) {}
    virtual void onTurnProcessingCompleted(int /*gameId*/, bool /*error*/) {}
    virtual void onOrdersSubmitted(int /*playerId*/, int /*turn*/, bool /*overclockStopped*/,
        int /*overclockRemaining*/) {}
    virtual void onBattleMatchResult(MatchResult /*result*/, int /*gameId*/, MatchGameType /*gameType*/) {}
    virtual void onReceiveChat(int /*roomId*/, int /*playerId*/, ChatTarget /*target*/,
        const std::string& /*message*/) {}
    virtual void onChatDelta(int /*roomId*/, ChatDeltaKind /*type*/,
        const std::vector<ChatMemberEntry>& /*members*/) {}
    virtual void onLobbyState(const MapRecord& /*map*/, int /*victoryPoints*/, int /*secondsPerTurn*/,
        int /*overclock*/, int /*turnLimit*/, bool /*sealedDeck*/, int /*sealedPackCount*/,
        const std::vector<LobbyPlayerRecord>& /*slots*/, bool /*isCoop*/) {}
    virtual void onLaunchLobbyPush(int /*value*/) {}
    virtual void onServerMessage(int /*type*/, const std::string& /*message*/) {}
    virtual void onOverclockStarted(int /*gameId*/) {}
    virtual void onTournamentStatus(const TournamentRecord& /*tournament*/) {}
    virtual void onSitngoState(int /*value*/) {}
    virtual void onSitngoLaunch(int /*value*/) {}
    virtual void onPlayerStats(const PlayerStatsRecord& /*stats*/) {}
    virtual void onPlayerInventory(const InventoryRecord& /*inventory*/) {}
    virtual void onPlayerOnline(bool /*full*/, const std::vector<ChatMemberEntry>& /*added*/,
        const std::vector<int>& /*removed*/) {}
    virtual void onAddedToChat(int /*roomId*/) {}
    virtual void onTournamentsList(const std::vector<TournamentSummary>& /*tournaments*/) {}
    virtual void onMyGameStatus(const MyGameRecord& /*game*/) {}
    virtual void onMyTournamentStatus(const TournamentRecord& /*tournament*/) {}
    virtual void onPrizesAwarded(const std::string& /*awardedFor*/, const PrizeRecord& /*prize*/) {}
    // A push registered by this receiver came but could not be read: it was dropped whole.
    virtual void onPushUnreadable(const std::string& /*pushName*/) {}

    const std::vector<int>& pushIds() const { return pushIds_; }

    // Run around every reply and push the receiver is told of (see Telling): a window names
    // itself the one acting while its handler runs.
    virtual void beginTelling() {}
    virtual void endTelling() {}

    // Brackets one reply or push told to a receiver (none when empty), which it keeps alive.
    class Telling {
    public:
        explicit Telling(std::shared_ptr<TesseraReceiver> receiver) : receiver_(std::move(receiver))
        {
            if (receiver_)
                receiver_->beginTelling();
        }
        ~Telling()
        {
            if (receiver_)
                receiver_->endTelling();
        }
        Telling(const Telling&) = delete;
        Telling& operator=(const Telling&) = delete;

    private:
        std::shared_ptr<TesseraReceiver> receiver_;
    };

private:
    std::vector<int> pushIds_;
};

} // namespace vx
