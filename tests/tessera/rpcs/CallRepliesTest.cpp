/*
 * Hands canned replies to the calls and checks which listener method each one ends in. routes()
 * supplies a row per call with a factory, a good reply and the expected log lines; a test builds
 * the call around a LoggingReceiver, gives the text straight to parseResponse and compares the
 * receiver's log, so no request is sent. The same rows serve the good reply, a fault, a call
 * without a listener and a text that is no document. parseResponse's result says whether the reply
 * was understood, while the call's failed flag says whether it was a fault.
 */
#include "support/PlatformGuard.h"
#include "tessera/FaultResponse.h"
#include "tessera/rpcs/BattleMatchReqRpc.h"
#include "tessera/rpcs/BuyRpc.h"
#include "tessera/rpcs/CancelBattleMatchRpc.h"
#include "tessera/rpcs/ChangeLobbyPlayerSettingsRpc.h"
#include "tessera/rpcs/ChangeLobbySettingsRpc.h"
#include "tessera/rpcs/CreateChatRoomRpc.h"
#include "tessera/rpcs/CreateLobbyRpc.h"
#include "tessera/rpcs/DebugPlayerGameStateRpc.h"
#include "tessera/rpcs/EnterTournamentRpc.h"
#include "tessera/rpcs/ExitLobbyRpc.h"
#include "tessera/rpcs/GetAchievementsRpc.h"
#include "tessera/rpcs/GetCampaignMissionsRpc.h"
#include "tessera/rpcs/GetCoopMissionsRpc.h"
#include "tessera/rpcs/GetGameDetailsRpc.h"
#include "tessera/rpcs/GetMapListRpc.h"
#include "tessera/rpcs/GetMapRpc.h"
#include "tessera/rpcs/GetPlayerDecksRpc.h"
#include "tessera/rpcs/GetPlayerGameStateRpc.h"
#include "tessera/rpcs/GetPlayerInventoryRpc.h"
#include "tessera/rpcs/GetPlayerStats.h"
#include "tessera/rpcs/GetSystemTimeRpc.h"
#include "tessera/rpcs/GetTrainingMissionsRpc.h"
#include "tessera/rpcs/GiveAchievementRpc.h"
#include "tessera/rpcs/GiveGameXpRpc.h"
#include "tessera/rpcs/JoinChatRpc.h"
#include "tessera/rpcs/JoinLobbyRpc.h"
#include "tessera/rpcs/LaunchLobbyRpc.h"
#include "tessera/rpcs/LeaveChatRpc.h"
#include "tessera/rpcs/LeaveTournamentRpc.h"
#include "tessera/rpcs/LogErrorRpc.h"
#include "tessera/rpcs/LoggingReceiver.h"
#include "tessera/rpcs/LoginRpc.h"
#include "tessera/rpcs/LogoffRpc.h"
#include "tessera/rpcs/OpenPackRpc.h"
#include "tessera/rpcs/PingRpc.h"
#include "tessera/rpcs/PushPlayerInventoryRpc.h"
#include "tessera/rpcs/PushPlayerStatsRpc.h"
#include "tessera/rpcs/ReplyDocuments.h"
#include "tessera/rpcs/SendChatRpc.h"
#include "tessera/rpcs/SendLocalGameRpc.h"
#include "tessera/rpcs/SetPlayerDeckRpc.h"
#include "support/SubmitOrdersTestKey.h"
#include "tessera/rpcs/SubmitOrdersRpc.h"
#include "tessera/rpcs/SubscribeToGameRpc.h"
#include "tessera/rpcs/SubscribeToPlayerOnlineRpc.h"
#include "tessera/rpcs/SubscribeToSitngoRpc.h"
#include "tessera/rpcs/SubscribeToTournamentRpc.h"
#include "tessera/rpcs/SubscribeToTournamentsListRpc.h"
#include "tessera/rpcs/SurrenderRpc.h"
#include "tessera/rpcs/TournamentCheckInRpc.h"
#include "tessera/rpcs/UnsubscribeFromGameRpc.h"
#include "tessera/rpcs/UnsubscribeFromPlayerOnlineRpc.h"
#include "tessera/rpcs/UnsubscribeFromSitngoRpc.h"
#include "tessera/rpcs/UnsubscribeFromTournamentRpc.h"
#include "tessera/rpcs/UnsubscribeFromTournamentsListRpc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using namespace vx::test::wire;

namespace {

using Make = std::function<std::shared_ptr<Rpc>(std::shared_ptr<TesseraReceiver>)>;

// One row of the table. The rows are filled by position, so the order of the fields matters:
// swapping reply and successLine would still compile and would test the wrong thing.
struct RouteCase {
    // Goes to SCOPED_TRACE, so a failed check inside the shared loops says which call it belongs
    // to.
    const char* what;
    // Makes a fresh call for the given listener. It must accept a null listener too, since the
    // first test also builds each call without one.
    Make make;
    // A complete reply document, handed to parseResponse as it stands.
    std::string reply;
    // The whole line the receiver is to record: the method's name followed by its values, such as
    // "onJoinLobby 13". Lists appear as their size, so #2 means that two entries were kept and
    // says nothing of their content.
    std::string successLine;
    // The bare name of the error method. The test appends the code and the bracketed text of the
    // fault it sends.
    const char* errorOperation;
    // True where the call copies its good reply to the trace. Rows that leave it out get false,
    // and the test then demands that the reply is absent from the trace, so a call that starts or
    // stops echoing needs its row changed too.
    bool echoes = false;
};

// Written out by hand instead of through st, so that extra can be spliced in as raw markup before
// the struct closes. The campaign and training rows add mapId that way. Whatever is passed must be
// complete member elements, or the document no longer parses.
std::string mission(int number, const std::string& extra = "")
{
    return "<value><struct><member><name>number</name>" + i(number) + "</member>" + "<member><name>title</name>" +
        s("T") + "</member><member><name>description</name>" + s("D") + "</member>" +
        "<member><name>difficulty</name>" + s("hard") + "</member><member><name>pointCost</name>" + i(10) +
        "</member><member><name>packCost</name>" + i(1) + "</member><member><name>silverTurns</name>" + i(12) +
        "</member><member><name>goldTurns</name>" + i(8) + "</member>" + extra + "</struct></value>";
}

// Coop missions have their own set of members: players and playable are added, and there is no
// mapId. The row passes two of them and therefore expects a line ending in #2.
std::string coopMission(int number)
{
    return st({{"number", i(number)}, {"title", s("T")}, {"description", s("D")}, {"difficulty", s("easy")},
        {"players", i(2)}, {"pointCost", i(0)}, {"packCost", i(0)}, {"silverTurns", i(10)}, {"goldTurns", i(6)},
        {"playable", b(true)}});
}

// Both arguments are finished values that go in unchanged, and a login is accepted only if they
// are lists. The record carries no clientVersion, and the Login row still expects success, so that
// member is optional.
std::string login(const std::string& games, const std::string& tournaments)
{
    return st({{"playerId", i(5)}, {"superUser", b(false)}, {"rank", i(3)}, {"username", s("Ann")},
        {"globalChatRoomId", i(1)}, {"myTournaments", tournaments}, {"myGames", games}, {"webSessionKey", s("k")},
        {"bootCampMapId", i(9)}});
}

// The reply for calls whose success method is told no value. Its 0 shows up in no expected line:
// Logoff, for instance, expects a bare onLogoff.
const std::string ok = response(i(0));

// Builds the table anew each time it is called. In some rows the arguments of the call decide the
// expected line: GetPlayerInventory asks for player 7, the reply says playerId 8, and the listener
// must hear 7. Rows that share a listener method can still differ in echoes: UnsubscribeFromGame
// and UnsubscribeFromPlayerOnline both end in onUnsubscribeFromGame, but of these two only the
// first is echoed.
std::vector<RouteCase> routes()
{
    // A map record whose desc is empty, which does not disqualify it. GetMapList receives it twice
    // and both copies count towards the expected #2, so entries with the same mapId are not
    // merged.
    const std::string map = st({{"mapId", i(12)}, {"name", s("Ridge")}, {"desc", s("")}, {"maxPlayers", i(2)},
        {"maxPlayersRequired", b(false)}, {"minTeams", i(2)}, {"startingGold", i(100)}, {"victoryPoints", i(50)},
        {"author", s("Ann")}});
    // Some expected values have to be worked out. The datetime 20100105T09:03:07, read as UTC, is
    // 1262649600 seconds for midnight plus 32587 for the time of day, which gives 1262682187.
    // GetAchievements gets three members, but b is a text, which leaves #2.
    // SubscribeToTournamentsList gets three entries and loses the text and the record whose
    // players is a text, which leaves #1. OpenPack counts its int entry as well, hence #2. Byte
    // values are shown decoded, so cA== appears as [p].
    return {
        {"Login", [](auto l) { return std::make_shared<LoginRpc>(l, "ann", "pw", 1, false); },
            response(login(arr({st({{"gameId", i(1)}})}), arr({}))), "onLogin 5 [Ann] 3 false 1 #1 #0 9 [k]",
            "onLoginError"},
        {"Logoff", [](auto l) { return std::make_shared<LogoffRpc>(l); }, ok, "onLogoff", "onLogoffError"},
        {"Ping", [](auto l) { return std::make_shared<PingRpc>(l); }, response(i(42)), "onPing 42", "onPingError"},
        {"GetSystemTime", [](auto l) { return std::make_shared<GetSystemTimeRpc>(l); },
            response(st({{"datetime", dateTime("20100105T09:03:07")}})), "onGetSystemTime 1262682187",
            "onGetSystemTimeError"},
        {"LogError", [](auto l) { return std::make_shared<LogErrorRpc>(l, 0, 0, 0, 0, "", 0, "", ""); }, ok,
            "onLogError", "onLogErrorError"},
        {"JoinChat", [](auto l) { return std::make_shared<JoinChatRpc>(l, 77); }, response(i(77)), "onJoinChat 77",
            "onJoinChatError", true},
        {"LeaveChat", [](auto l) { return std::make_shared<LeaveChatRpc>(l, 77); }, response(i(1)), "onLeaveChat 1",
            "onLeaveChatError", true},
        {"SendChat", [](auto l) { return std::make_shared<SendChatRpc>(l, 1, 0, 0, "x"); }, ok, "onSendChat",
            "onSendChatError"},
        {"CreateChatRoom",
            [](auto l) {
                // The vector type is spelled out because make_shared forwards its arguments and
                // cannot deduce a type from a bare braced list.
                return std::make_shared<CreateChatRoomRpc>(l, std::vector<int>{1, 2});
            },
            response(i(300)), "onCreateChatRoom 300", "onCreateChatRoomError", true},
        {"SubscribeToPlayerOnline", [](auto l) { return std::make_shared<SubscribeToPlayerOnlineRpc>(l); }, ok,
            "onSubscribeToPlayerOnline", "onSubscribeToPlayerOnlineError"},
        // No pair of its own: it borrows UnsubscribeFromGame's.
        {"UnsubscribeFromPlayerOnline", [](auto l) { return std::make_shared<UnsubscribeFromPlayerOnlineRpc>(l); }, ok,
            "onUnsubscribeFromGame", "onUnsubscribeFromGameError"},
        {"GetPlayerStats", [](auto l) { return std::make_shared<GetPlayerStats>(l, 5); },
            response(st({{"playerId", i(5)}, {"rank", i(4)}})), "onGetPlayerStats -", "onGetPlayerStatsError"},
        {"PushPlayerStats", [](auto l) { return std::make_shared<PushPlayerStatsRpc>(l); }, ok, "onPushPlayerStats",
            "onPushPlayerStatsError", true},
        {"PushPlayerInventory", [](auto l) { return std::make_shared<PushPlayerInventoryRpc>(l); }, ok,
            "onPushPlayerInventory", "onPushPlayerInventoryError", true},
        {"GetAchievements", [](auto l) { return std::make_shared<GetAchievementsRpc>(l, 5); },
            response(st({{"a", i(3)}, {"b", s("x")}, {"c", i(5)}})), "onGetAchievements #2", "onGetAchievementsError"},
        {"GiveAchievement", [](auto l) { return std::make_shared<GiveAchievementRpc>(l, 5, "x"); },
            response(st({{"awarded", b(true)}, {"promoted", b(false)}, {"newRank", i(6)}})),
            "onGiveAchievement true false", "onGiveAchievementError"},
        {"GiveGameXp", [](auto l) { return std::make_shared<GiveGameXpRpc>(l, 1, 0); },
            response(arr({st({{"playerId", i(5)}, {"newRank", i(2)}})})), "onGiveGameXp #1", "onGiveGameXpError"},
        {"GetGameDetails", [](auto l) { return std::make_shared<GetGameDetailsRpc>(l, 9); },
            response(st({{"sealedDeck", b(true)}, {"currentTurn", i(3)}, {"players", arr({st({{"playerId", i(5)}})})},
                {"publishers", arr({i(5), i(6)})}, {"minTeams", i(2)}})),
            "onGetGameDetails #1 true 3 #2 2", "onGetGameDetailsError"},
        {"GetPlayerGameState", [](auto l) { return std::make_shared<GetPlayerGameStateRpc>(l, 9); },
            response(st({{"turnNumber", i(3)}, {"previousState", bytes("cA==")}, {"playback", bytes("Yg==")},
                {"gameState", bytes("Zw==")}, {"endOfTurnTime", i(1000)}, {"inOverclock", b(false)},
                {"overclocks", arr({st({{"playerId", i(5)}, {"overclock", i(30)}, {"submitted", b(true)}})})}})),
            "onGetPlayerGameState 3 [p] [b] [g] 1000 false #1", "onGetPlayerGameStateError"},
        // The player and turn asked for, not values of the reply.
        {"DebugPlayerGameState", [](auto l) { return std::make_shared<DebugPlayerGameStateRpc>(l, 7, 9, 4); },
            response(st({{"previousState", bytes("cA==")}, {"playback", bytes("Yg==")}, {"gameState", bytes("Zw==")},
                {"secondsRemaining", i(30)}, {"playerId", i(99)}, {"turn", i(99)}})),
            "onDebugPlayerGameState 7 4 [p] [b] [g] 30", "onDebugPlayerGameStateError"},
        {"SubmitOrders", [](auto l) { return std::make_shared<SubmitOrdersRpc>(SubmitOrdersTestKey::key(), l, 9, 3, ""); }, ok, "onSubmitOrders",
            "onSubmitOrdersError"},
        {"SubscribeToGame", [](auto l) { return std::make_shared<SubscribeToGameRpc>(l, 9); }, response(i(1)),
            "onSubscribeToGame 1", "onSubscribeToGameError"},
        {"UnsubscribeFromGame", [](auto l) { return std::make_shared<UnsubscribeFromGameRpc>(l, 9); }, ok,
            "onUnsubscribeFromGame", "onUnsubscribeFromGameError", true},
        {"Surrender", [](auto l) { return std::make_shared<SurrenderRpc>(l, 9); }, ok, "onSurrender",
            "onSurrenderError"},
        {"GetMap", [](auto l) { return std::make_shared<GetMapRpc>(l, 12); }, response(st({{"data", bytes("bQ==")}})),
            "onGetMap [m]", "onGetMapError"},
        {"SendLocalGame", [](auto l) { return std::make_shared<SendLocalGameRpc>(l, 0, false, 0, 0, false, 0, 0, 0); },
            ok, "onSendLocalGame", "onSendLocalGameError"},
        {"BattleMatchReq",
            [](auto l) {
                // Empty, but typed for the same reason as in CreateChatRoom. The row tests the
                // reply alone, so what the request would carry plays no part here.
                return std::make_shared<BattleMatchReqRpc>(l, false, true, false, false, false, std::vector<int>{});
            },
            ok, "onBattleMatchReq", "onBattleMatchReqError"},
        {"CancelBattleMatch", [](auto l) { return std::make_shared<CancelBattleMatchRpc>(l); }, ok,
            "onCancelBattleMatch", "onCancelBattleMatchError"},
        {"CreateLobby", [](auto l) { return std::make_shared<CreateLobbyRpc>(l, "L", true); },
            response(st({{"chatRoomId", i(12)}, {"isCoop", b(true)}})), "onCreateLobby 12 true", "onCreateLobbyError",
            true},
        {"JoinLobby", [](auto l) { return std::make_shared<JoinLobbyRpc>(l, "L"); }, response(i(13)), "onJoinLobby 13",
            "onJoinLobbyError", true},
        {"ExitLobby", [](auto l) { return std::make_shared<ExitLobbyRpc>(l); }, ok, "onExitLobby", "onExitLobbyError",
            true},
        {"LaunchLobby", [](auto l) { return std::make_shared<LaunchLobbyRpc>(l); }, ok, "onLaunchLobby",
            "onLaunchLobbyError", true},
        {"ChangeLobbySettings",
            [](auto l) { return std::make_shared<ChangeLobbySettingsRpc>(l, MapRecord{}, 0, 0, 0, 0, false, 0); }, ok,
            "onChangeLobbySettings", "onChangeLobbySettingsError"},
        {"ChangeLobbyPlayerSettings", [](auto l) { return std::make_shared<ChangeLobbyPlayerSettingsRpc>(l, 1, true); },
            ok, "onChangeLobbyPlayerSettings", "onChangeLobbyPlayerSettingsError"},
        // An entry that is no map record is skipped.
        {"GetMapList", [](auto l) { return std::make_shared<GetMapListRpc>(l, 0); }, response(arr({i(3), map, map})),
            "onGetMapList #2", "onGetMapListError"},
        {"EnterTournament", [](auto l) { return std::make_shared<EnterTournamentRpc>(l, 1); }, ok, "onEnterTournament",
            "onEnterTournamentError"},
        {"LeaveTournament", [](auto l) { return std::make_shared<LeaveTournamentRpc>(l, 1); }, ok, "onLeaveTournament",
            "onLeaveTournamentError"},
        {"TournamentCheckIn", [](auto l) { return std::make_shared<TournamentCheckInRpc>(l, 1); }, ok,
            "onTournamentCheckIn", "onTournamentCheckInError"},
        {"SubscribeToTournament", [](auto l) { return std::make_shared<SubscribeToTournamentRpc>(l, 1); },
            response(i(44)), "onSubscribeToTournament 44", "onSubscribeToTournamentError"},
        {"UnsubscribeFromTournament", [](auto l) { return std::make_shared<UnsubscribeFromTournamentRpc>(l); }, ok,
            "onUnsubscribeFromTournament", "onUnsubscribeFromTournamentError", true},
        {"SubscribeToTournamentsList", [](auto l) { return std::make_shared<SubscribeToTournamentsListRpc>(l); },
            response(arr({st({{"tournamentId", i(1)}}), s("x"), st({{"players", s("x")}})})),
            "onSubscribeToTournamentsList #1", "onSubscribeToTournamentsListError"},
        {"UnsubscribeFromTournamentsList",
            [](auto l) { return std::make_shared<UnsubscribeFromTournamentsListRpc>(l); }, ok,
            "onUnsubscribeFromTournamentsList", "onUnsubscribeFromTournamentsListError"},
        {"SubscribeToSitngo", [](auto l) { return std::make_shared<SubscribeToSitngoRpc>(l, 1); }, ok,
            "onSubscribeToSitngo", "onSubscribeToSitngoError"},
        {"UnsubscribeFromSitngo", [](auto l) { return std::make_shared<UnsubscribeFromSitngoRpc>(l, 1); }, ok,
            "onUnsubscribeFromSitngo", "onUnsubscribeFromSitngoError", true},
        {"Buy", [](auto l) { return std::make_shared<BuyRpc>(l, 0, "basic", 1); }, ok, "onBuy", "onBuyError"},
        // Shares Buy's reply.
        {"SetPlayerDeck",
            [](auto l) { return std::make_shared<SetPlayerDeckRpc>(l, "", 0, std::vector<std::string>{}); }, ok,
            "onBuy", "onBuyError"},
        {"OpenPack", [](auto l) { return std::make_shared<OpenPackRpc>(l, "basic"); }, response(arr({s("A"), i(1)})),
            "onOpenPack #2", "onOpenPackError"},
        {"GetPlayerInventory", [](auto l) { return std::make_shared<GetPlayerInventoryRpc>(l, 7, 9); },
            response(st({{"cards", st({{"X", i(2)}})}, {"packs", st({})}, {"points", i(5)}, {"playerId", i(8)}})),
            "onGetPlayerInventory 7 -", "onGetPlayerInventoryError"},
        {"GetPlayerDecks", [](auto l) { return std::make_shared<GetPlayerDecksRpc>(l, 7); },
            response(arr({st({{"name", s("Rush")}, {"cards", arr({s("A"), s("B")})}})})), "onGetPlayerDecks #1",
            "onGetPlayerDecksError"},
        {"GetCampaignMissions", [](auto l) { return std::make_shared<GetCampaignMissionsRpc>(l); },
            response(arr({mission(1, "<member><name>mapId</name>" + i(4) + "</member>")})), "onGetCampaignMissions #1",
            "onGetCampaignMissionsError"},
        {"GetTrainingMissions", [](auto l) { return std::make_shared<GetTrainingMissionsRpc>(l); },
            response(arr({mission(1, "<member><name>mapId</name>" + i(4) + "</member>")})), "onGetTrainingMissions #1",
            "onGetTrainingMissionsError"},
        {"GetCoopMissions", [](auto l) { return std::make_shared<GetCoopMissionsRpc>(l); },
            response(arr({coopMission(1), coopMission(2)})), "onGetCoopMissions #2", "onGetCoopMissionsError"},
    };
}

} // namespace

// The echoed replies go to the trace, where the other records for a developer go; standard
// output is the player's terminal and gets none of them.
TEST(CallRepliesTest, EachReplyReachesItsOwnPairAndOnlyTheEchoedOnesAreEchoedToTheTrace)
{
    // Gives access to the trace output. It is declared ahead of the loop because the reference
    // taken from it on the next line is used for every row.
    PlatformGuard guard;
    auto& trace = guard.debugOutput();
    // The range-for keeps the temporary vector alive until the loop ends, so c and the strings
    // inside it stay valid throughout the body.
    for (const RouteCase& c : routes()) {
        SCOPED_TRACE(c.what);
        // A new receiver and a new call for each row, so a line recorded for one call cannot
        // satisfy the check of the next.
        auto receiver = std::make_shared<LoggingReceiver>();
        auto call = c.make(receiver);
        // Cleared after the call is made and just before it parses. The trace lives on through the
        // loop and may still hold an echo from the previous row, which would spoil the check for a
        // row that must not echo.
        trace.clear();
        // googletest allows one capture of standard output at a time, so each must be closed
        // before the next opens. The checks made in between use EXPECT, which carries on after a
        // failure; an ASSERT would leave the function with the capture still open.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(call->parseResponse(c.reply));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        // Taken now, because the fault and the quiet call further down parse more replies and
        // could add to the trace.
        const std::string echoed = trace.text();
        EXPECT_FALSE(call->failed);
        // Comparing the whole log, not just looking for the line, proves that the listener was
        // told once and that the error method stayed silent.
        EXPECT_EQ(receiver->log, std::vector<std::string>{c.successLine});
        // An echo must open the trace text: rfind with position 0 matches at the very start or not
        // at all. For the other rows the tag may appear nowhere, though different trace text is
        // allowed.
        if (c.echoes)
            EXPECT_EQ(echoed.rfind("<methodResponse>", 0), 0u) << echoed;
        else
            EXPECT_EQ(echoed.find("<methodResponse>"), std::string::npos) << echoed;

        // Emptied so that the comparison after the fault sees the error line alone and not the
        // earlier success.
        receiver->log.clear();
        testing::internal::CaptureStdout();
        // The same call object now receives a fault. The result is still true, because a fault is
        // a reply that was understood. The angle brackets in the text must reach the listener
        // unharmed by the trip through XML.
        EXPECT_TRUE(call->parseResponse(makeFaultResponse(7, "bad <input>")));
        testing::internal::GetCapturedStdout();
        // Was false after the good reply above, so it is this fault that sets it.
        EXPECT_TRUE(call->failed);
        EXPECT_EQ(receiver->log, std::vector<std::string>{std::string(c.errorOperation) + " 7 [bad <input>]"});

        // Without a listener the reply is read and nobody is told.
        auto quiet = c.make(nullptr);
        // One capture spans both replies and its content is dropped; silence on standard output
        // was already checked with the good reply.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(quiet->parseResponse(c.reply));
        EXPECT_TRUE(quiet->parseResponse(makeFaultResponse(LocalFault::answerLost, LocalFault::answerLostText)));
        testing::internal::GetCapturedStdout();
        // With no log to look at, the stored code is the evidence that the fault was taken in even
        // though there was nobody to tell.
        EXPECT_EQ(quiet->faultCode, LocalFault::answerLost);
    }
}

// Covers text that cannot be read as a reply at all, for each call in the table. The result must
// be false and the listener must hear neither of its two methods.
TEST(CallRepliesTest, AReplyThatIsNoDocumentIsDroppedUntold)
{
    for (const RouteCase& c : routes()) {
        SCOPED_TRACE(c.what);
        auto receiver = std::make_shared<LoggingReceiver>();
        auto call = c.make(receiver);
        EXPECT_FALSE(call->parseResponse("no document here"));
        // Unreadable is not the same as failed: the flag is kept for faults, so a caller has to
        // look at the result of parseResponse as well.
        EXPECT_FALSE(call->failed);
        EXPECT_TRUE(receiver->log.empty());
    }
}

// A reply of the wrong shape is no reply: the call fails as unreadable, and its receiver hears the
// failure rather than a record of zeros.
TEST(CallRepliesTest, StatisticsThatNameNoPlayerAreUnreadable)
{
    // Three ways to lack a usable playerId: it is a text, it is absent beside a valid rank, or the
    // value is no struct at all. The last is the very number that was asked for and still does not
    // count.
    for (const std::string& value : {st({{"playerId", s("x")}}), st({{"rank", i(4)}}), i(5)}) {
        SCOPED_TRACE(value);
        auto receiver = std::make_shared<LoggingReceiver>();
        auto call = std::make_shared<GetPlayerStats>(receiver, 5);
        testing::internal::CaptureStdout();
        // The result is false and, as the check below shows, parseResponse itself tells the
        // receiver nothing.
        EXPECT_FALSE(call->parseResponse(response(value)));
        testing::internal::GetCapturedStdout();
        EXPECT_TRUE(receiver->log.empty());
    }
}
