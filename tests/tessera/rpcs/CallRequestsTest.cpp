/*
 * Checks the exact bytes a call writes when it is sent, and the method name a call reports. Small
 * helpers build the expected XML-RPC body as plain text. A table pairs each such body with a
 * factory for the call that should produce it, and one loop writes every call and compares the
 * result, header included. A second, shorter table compares methodName() with the expected name.
 * The calls are built with a null receiver and nothing is sent, so no connection is needed.
 */
#include "tessera/MapRecord.h"
#include "support/ReplyDocuments.h"
#include "tessera/ValueTables.h"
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
#include "tessera/rpcs/LoginRpc.h"
#include "tessera/rpcs/LogoffRpc.h"
#include "tessera/rpcs/OpenPackRpc.h"
#include "tessera/rpcs/PingRpc.h"
#include "tessera/rpcs/PushPlayerInventoryRpc.h"
#include "tessera/rpcs/PushPlayerStatsRpc.h"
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
#include <utility>
#include <vector>

using namespace vx;

namespace {

// Fixtures of the wire text: a body with its parameters, and the values as the writer lays them
// out (struct members two blanks deeper per level).
std::string body(const std::string& method, const std::string& params)
{
    // The writer puts no line break between parameters or after the last one, so params is pasted
    // in as it comes and the closing params tag follows directly. An empty string stands for a
    // call without arguments: the opening and closing params tags then sit on two neighbouring
    // lines. The method name is pasted in unescaped.
    return "<?xml version='1.0'?>\n<methodCall>\n<methodName>" + method + "</methodName>\n<params>\n" + params +
        "</params>\n</methodCall>\n";
}

// Adds no line break and no indent, so several parameters joined with + end up on one line, as the
// four of Login do. The value must already be complete XML with its text escaped.
std::string param(const std::string& value) { return "<param>" + value + "</param>"; }
using test::wire::b;
using test::wire::i;
using test::wire::s;

// A struct at the given depth whose members hold the given value texts, laid out as a request is.
std::string laidOutStruct(const std::vector<std::pair<std::string, std::string>>& members, int depth = 0)
{
    // Depth counts steps of two blanks, not levels of nesting. A member's value stands four blanks
    // in, so a struct held by another struct is laid out with depth 2: its member tags then get 4
    // + 2 = 6 blanks and its names and values 4 + 4 = 8. ChangeLobbySettings uses this for mapDef.
    const std::string in(static_cast<size_t>(depth) * 2, ' ');
    // The opening tag gets no indent of its own, because the caller has already placed it: either
    // right after the param tag or behind the blanks of an outer member.
    std::string out = "<value><struct>\n";
    // Members come out in the order given, with no sorting here, and neither names nor values are
    // escaped. The caller has to list them in the order in which the writer emits them. An empty
    // list leaves just the opening and closing lines.
    for (const auto& [name, value] : members)
        out += in + "  <member>\n" + in + "    <name>" + name + "</name>\n" + in + "    " + value + "\n" + in +
            "  </member>\n";
    // The closing tag is indented like the struct itself, and no line break follows, so the result
    // can be used as a value inside param() or as a member of another struct.
    return out + in + "</struct></value>";
}

// One row of the request table: the label, the way to build the call and the text it must write.
// The expected text is a finished string, so a row doesn't depend on the code it checks for any
// layout or escaping.
struct RequestCase {
    // Shown in failure messages through SCOPED_TRACE. It is usually the method name, with a few
    // words added where one method has two rows, such as the two for SendChat.
    const char* what;
    // A factory rather than a finished object, so that the call is constructed inside the loop,
    // after its label is in place. Each lambda returns a pointer to its own call class, which
    // std::function converts to a pointer to Rpc, so calls with quite different constructors fit
    // in one table.
    std::function<std::shared_ptr<Rpc>()> make;
    // The body alone, without the header line. The loop derives the header from it, so a changed
    // body needs no length corrected by hand.
    std::string expectedBody;
};

} // namespace

// Rows use different numbers for neighbouring arguments so that swapped ones show up. LogError
// takes 1, 2, 3, 4 and must send them as errorNumber 1, application 2, gameId 3 and turnNumber 4:
// the constructor's order differs from the order on the wire. GetPlayerInventory likewise takes
// the player 7 before the game 908, yet writes gameId first.
TEST(CallRequestsTest, EveryCallWritesItsExactRequest)
{
    // The map for the ChangeLobbySettings row. That factory captures it by reference, so it has to
    // be declared before the table and stay alive and unchanged until the loop has run. Every
    // field set here reappears in the expected mapDef struct, so a changed value must be changed
    // there too.
    MapRecord map;
    map.mapId = 12;
    map.name = "Ridge";
    // The ampersand is there to show that text inside a nested struct is escaped as well; the
    // expected mapDef holds it as an entity.
    map.desc = "two & two";
    map.maxPlayers = 4;
    // Its name begins with the whole name maxPlayers, and the expected struct lists the shorter
    // name first, as plain string order does.
    map.maxPlayersRequired = true;
    map.minTeams = 2;
    map.startingGold = 300;
    // Deliberately different from the 60 passed to ChangeLobbySettingsRpc. Both are written under
    // the name victoryPoints, 50 inside mapDef and 60 in the outer struct, so a mix-up of the two
    // would change the text.
    map.victoryPoints = 50;
    map.author = "Ann";

    // Struct members are listed in byte order of their names, whatever the constructor's order;
    // the underscore in _1v1sealed sorts before lower-case letters. Array elements keep the order
    // given, so coop stays 3, 1, and an empty card name still takes up an element. Codes outside a
    // table have fixed results: chat target 9 is sent as "all", map list kind 5 as an empty
    // string. An empty chat message leaves out the base64 data line altogether. CancelBattleMatch
    // sends a 0 although its constructor takes no such argument.
    const RequestCase cases[] = {
        // Log-in, chat and player calls.
        {"Login", [] { return std::make_shared<LoginRpc>(nullptr, "ann<b>", "pa&ss", 4711, true); },
            body("Login", param(s("ann&lt;b&gt;")) + param(s("pa&amp;ss")) + param(i(4711)) + param(b(true)))},
        {"Logoff", [] { return std::make_shared<LogoffRpc>(nullptr); }, body("Logoff", "")},
        {"Ping", [] { return std::make_shared<PingRpc>(nullptr); }, body("Ping", "")},
        {"GetSystemTime", [] { return std::make_shared<GetSystemTimeRpc>(nullptr); }, body("GetSystemTime", "")},
        {"LogError",
            [] { return std::make_shared<LogErrorRpc>(nullptr, 1, 2, 3, 4, "src/a.cpp", 99, "it <broke>", ""); },
            body("LogError",
                param(laidOutStruct({{"application", i(2)}, {"errorNumber", i(1)}, {"gameId", i(3)}, {"lineNumber", i(99)},
                    {"sourceFile", s("src/a.cpp")}, {"stackTrace", s("")}, {"text", s("it &lt;broke&gt;")},
                    {"turnNumber", i(4)}})))},
        {"JoinChat", [] { return std::make_shared<JoinChatRpc>(nullptr, 77); }, body("JoinChat", param(i(77)))},
        {"LeaveChat", [] { return std::make_shared<LeaveChatRpc>(nullptr, 78); }, body("LeaveChat", param(i(78)))},
        {"SendChat to a player", [] { return std::make_shared<SendChatRpc>(nullptr, 5, 2, 99, "hi"); },
            body("SendChat",
                param(laidOutStruct({{"message", "<value><base64>\naGk=\n    </base64></value>"}, {"roomId", i(5)},
                    {"target", s("player")}, {"targetId", i(99)}})))},
        {"SendChat with an unknown target", [] { return std::make_shared<SendChatRpc>(nullptr, 5, 9, 0, ""); },
            body("SendChat",
                param(laidOutStruct({{"message", "<value><base64>\n    </base64></value>"}, {"roomId", i(5)},
                    {"target", s("all")}, {"targetId", i(0)}})))},
        {"CreateChatRoom", [] { return std::make_shared<CreateChatRoomRpc>(nullptr, std::vector<int>{10, 20}); },
            body("CreateChatRoom", param("<value><array><data>\n" + i(10) + "\n" + i(20) + "\n</data></array></value>"))},
        {"SubscribeToPlayerOnline", [] { return std::make_shared<SubscribeToPlayerOnlineRpc>(nullptr); },
            body("SubscribeToPlayerOnline", "")},
        {"UnsubscribeFromPlayerOnline", [] { return std::make_shared<UnsubscribeFromPlayerOnlineRpc>(nullptr); },
            body("UnsubscribeFromPlayerOnline", "")},
        {"GetPlayerStats", [] { return std::make_shared<GetPlayerStats>(nullptr, 31); },
            body("GetPlayerStats", param(i(31)))},
        {"PushPlayerStats", [] { return std::make_shared<PushPlayerStatsRpc>(nullptr); }, body("PushPlayerStats", "")},
        {"PushPlayerInventory", [] { return std::make_shared<PushPlayerInventoryRpc>(nullptr); },
            body("PushPlayerInventory", "")},
        {"GetAchievements", [] { return std::make_shared<GetAchievementsRpc>(nullptr, 32); },
            body("GetAchievements", param(i(32)))},
        {"GiveAchievement", [] { return std::make_shared<GiveAchievementRpc>(nullptr, 33, "firstBlood"); },
            body("GiveAchievement", param(i(33)) + param(s("firstBlood")))},
        {"GiveGameXp", [] { return std::make_shared<GiveGameXpRpc>(nullptr, 900, 1); },
            body("GiveGameXp", param(i(900)) + param(i(1)))},
        // Game calls.
        {"GetGameDetails", [] { return std::make_shared<GetGameDetailsRpc>(nullptr, 901); },
            body("GetGameDetails", param(i(901)))},
        {"GetPlayerGameState", [] { return std::make_shared<GetPlayerGameStateRpc>(nullptr, 902); },
            body("GetPlayerGameState", param(i(902)))},
        {"DebugPlayerGameState", [] { return std::make_shared<DebugPlayerGameStateRpc>(nullptr, 7, 903, 4); },
            body("DebugPlayerGameState", param(laidOutStruct({{"gameId", i(903)}, {"playerId", i(7)}, {"turn", i(4)}})))},
        {"SubmitOrders", [] { return std::make_shared<SubmitOrdersRpc>(SubmitOrdersTestKey::key(), nullptr, 904, 3, "move <1,2>"); },
            body("SubmitOrders",
                param(laidOutStruct({{"gameId", i(904)}, {"orders", s("move &lt;1,2&gt;")}, {"turnNumber", i(3)}})))},
        {"SubscribeToGame", [] { return std::make_shared<SubscribeToGameRpc>(nullptr, 905); },
            body("SubscribeToGame", param(i(905)))},
        {"UnsubscribeFromGame", [] { return std::make_shared<UnsubscribeFromGameRpc>(nullptr, 906); },
            body("UnsubscribeFromGame", param(i(906)))},
        {"Surrender", [] { return std::make_shared<SurrenderRpc>(nullptr, 907); }, body("Surrender", param(i(907)))},
        {"GetMap", [] { return std::make_shared<GetMapRpc>(nullptr, 12); }, body("GetMap", param(i(12)))},
        {"SendLocalGame", [] { return std::make_shared<SendLocalGameRpc>(nullptr, 3, true, 600, 9, false, 4, 5, 250); },
            body("SendLocalGame",
                param(laidOutStruct({{"elapsed", i(600)}, {"goldEarned", i(250)}, {"isCampaign", b(true)}, {"killed", i(4)},
                    {"lost", i(5)}, {"mission", i(3)}, {"turns", i(9)}, {"won", b(false)}})))},
        // Lobby, match, tournament and sit-and-go calls.
        {"BattleMatchReq for coop",
            [] { return std::make_shared<BattleMatchReqRpc>(nullptr, false, false, false, false, false, std::vector<int>{3, 1}); },
            body("BattleMatchReq",
                param(laidOutStruct({{"_1v1constructed", b(false)}, {"_1v1sealed", b(false)},
                    {"coop", "<value><array><data>\n    " + i(3) + "\n    " + i(1) + "\n    </data></array></value>"},
                    {"ffa4", b(false)}, {"payToPlay", b(false)}, {"random2v2sealed", b(false)}})))},
        {"BattleMatchReq pay to play",
            [] { return std::make_shared<BattleMatchReqRpc>(nullptr, true, true, false, true, false, std::vector<int>{}); },
            body("BattleMatchReq",
                param(laidOutStruct({{"_1v1constructed", b(true)}, {"_1v1sealed", b(false)},
                    {"coop", "<value><array><data>\n    </data></array></value>"}, {"ffa4", b(false)},
                    {"payToPlay", b(true)}, {"random2v2sealed", b(true)}})))},
        {"CancelBattleMatch", [] { return std::make_shared<CancelBattleMatchRpc>(nullptr); },
            body("CancelBattleMatch", param(i(0)))},
        {"CreateLobby", [] { return std::make_shared<CreateLobbyRpc>(nullptr, "Fun & games", true); },
            body("CreateLobby", param(laidOutStruct({{"coop", b(true)}, {"name", s("Fun &amp; games")}})))},
        {"JoinLobby", [] { return std::make_shared<JoinLobbyRpc>(nullptr, "Fun"); }, body("JoinLobby", param(s("Fun")))},
        {"ExitLobby", [] { return std::make_shared<ExitLobbyRpc>(nullptr); }, body("ExitLobby", "")},
        {"LaunchLobby", [] { return std::make_shared<LaunchLobbyRpc>(nullptr); }, body("LaunchLobby", "")},
        {"ChangeLobbySettings", [&map] { return std::make_shared<ChangeLobbySettingsRpc>(nullptr, map, 60, 120, 2, 30, true, 6); },
            body("ChangeLobbySettings",
                param(laidOutStruct({{"mapDef",
                              laidOutStruct({{"author", s("Ann")}, {"desc", s("two &amp; two")}, {"mapId", i(12)},
                                     {"maxPlayers", i(4)}, {"maxPlayersRequired", b(true)}, {"minTeams", i(2)},
                                     {"name", s("Ridge")}, {"startingGold", i(300)}, {"victoryPoints", i(50)}},
                                  2)},
                    {"overclock", i(2)}, {"sealedDeck", b(true)}, {"sealedPackCount", i(6)}, {"secondsPerTurn", i(120)},
                    {"turnLimit", i(30)}, {"victoryPoints", i(60)}})))},
        {"ChangeLobbyPlayerSettings", [] { return std::make_shared<ChangeLobbyPlayerSettingsRpc>(nullptr, 1, true); },
            body("ChangeLobbyPlayerSettings", param(laidOutStruct({{"ready", b(true)}, {"team", i(1)}})))},
        {"GetMapList coop", [] { return std::make_shared<GetMapListRpc>(nullptr, static_cast<int>(GameKind::Coop)); },
            body("GetMapList", param(s("coop")))},
        {"GetMapList outside the table", [] { return std::make_shared<GetMapListRpc>(nullptr, 5); },
            body("GetMapList", param(s("")))},
        {"EnterTournament", [] { return std::make_shared<EnterTournamentRpc>(nullptr, 41); },
            body("EnterTournament", param(i(41)))},
        {"LeaveTournament", [] { return std::make_shared<LeaveTournamentRpc>(nullptr, 42); },
            body("LeaveTournament", param(i(42)))},
        {"TournamentCheckIn", [] { return std::make_shared<TournamentCheckInRpc>(nullptr, 43); },
            body("TournamentCheckIn", param(i(43)))},
        {"SubscribeToTournament", [] { return std::make_shared<SubscribeToTournamentRpc>(nullptr, 44); },
            body("SubscribeToTournament", param(i(44)))},
        {"UnsubscribeFromTournament", [] { return std::make_shared<UnsubscribeFromTournamentRpc>(nullptr); },
            body("UnsubscribeFromTournament", "")},
        {"SubscribeToTournamentsList", [] { return std::make_shared<SubscribeToTournamentsListRpc>(nullptr); },
            body("SubscribeToTournamentsList", "")},
        {"UnsubscribeFromTournamentsList", [] { return std::make_shared<UnsubscribeFromTournamentsListRpc>(nullptr); },
            body("UnsubscribeFromTournamentsList", "")},
        {"SubscribeToSitngo", [] { return std::make_shared<SubscribeToSitngoRpc>(nullptr, 45); },
            body("SubscribeToSitngo", param(i(45)))},
        {"UnsubscribeFromSitngo", [] { return std::make_shared<UnsubscribeFromSitngoRpc>(nullptr, 46); },
            body("UnsubscribeFromSitngo", param(i(46)))},
        // Store, collection and mission calls.
        {"Buy", [] { return std::make_shared<BuyRpc>(nullptr, 0, "basic", 3); },
            body("Buy", param(laidOutStruct({{"itemCode", s("basic")}, {"itemType", i(0)}, {"quantity", i(3)}})))},
        {"OpenPack", [] { return std::make_shared<OpenPackRpc>(nullptr, "basic"); },
            body("OpenPack", param(laidOutStruct({{"packCode", s("basic")}})))},
        {"GetPlayerInventory", [] { return std::make_shared<GetPlayerInventoryRpc>(nullptr, 7, 908); },
            body("GetPlayerInventory", param(laidOutStruct({{"gameId", i(908)}, {"playerId", i(7)}})))},
        {"GetPlayerDecks", [] { return std::make_shared<GetPlayerDecksRpc>(nullptr, 7); },
            body("GetPlayerDecks", param(i(7)))},
        {"SetPlayerDeck",
            [] { return std::make_shared<SetPlayerDeckRpc>(nullptr, "Rush", 2, std::vector<std::string>{"T1", "", "A&B"}); },
            body("SetPlayerDeck",
                param(laidOutStruct({{"cards",
                              "<value><array><data>\n    " + s("T1") + "\n    " + s("") + "\n    " + s("A&amp;B") +
                                  "\n    </data></array></value>"},
                    {"name", s("Rush")}, {"slot", i(2)}})))},
        {"GetCampaignMissions", [] { return std::make_shared<GetCampaignMissionsRpc>(nullptr); },
            body("GetCampaignMissions", "")},
        {"GetTrainingMissions", [] { return std::make_shared<GetTrainingMissionsRpc>(nullptr); },
            body("GetTrainingMissions", "")},
        {"GetCoopMissions", [] { return std::make_shared<GetCoopMissionsRpc>(nullptr); }, body("GetCoopMissions", "")},
    };
    // A mismatch is reported with EXPECT_EQ, so the loop goes on and one run shows every row that
    // differs.
    for (const RequestCase& c : cases) {
        // Adds the row's label to any failure in this pass; without it the message would point to
        // the same source line for all rows.
        SCOPED_TRACE(c.what);
        // Starts with other text to prove that writeRequest replaces the contents of the string.
        // If it appended instead, the comparison would fail on every row.
        std::string out = "left over";
        // The temporary pointer keeps the call alive until the end of this statement, which is
        // long enough because the text is written into out. The 7 is the request id, which must
        // turn up in the header.
        c.make()->writeRequest(out, 7);
        // The length counts the bytes of the body after escaping and leaves out the header line
        // with its CR LF. For Ping the body has 98 bytes: 22 for the XML line, 13 and 14 for the
        // methodCall tags, 30 for the name line, 9 and 10 for the params tags. The header is then
        // "type: rpc reqid: 7 length: 98". Line breaks inside the body are a plain LF.
        EXPECT_EQ(out, "type: rpc reqid: 7 length: " + std::to_string(c.expectedBody.size()) + "\r\n" + c.expectedBody);
    }
}

// The name from methodName() is separate from the name on the wire. LoginRpc writes Login into its
// request, as the table above requires, but reports "unknown" here, so code that needs the wire
// name can't rely on methodName() for every call.
TEST(CallRequestsTest, MethodNamesForTracesAndSharedWriters)
{
    // The arguments are mostly zeros and empty values, since the expected name is the same
    // whatever they are. Ten calls report their own name and three stand for those that don't
    // override it. A call that gains an override has to move from the second group to the first.
    const std::pair<std::shared_ptr<Rpc>, std::string> cases[] = {
        {std::make_shared<BattleMatchReqRpc>(nullptr, false, false, false, false, false, std::vector<int>{}),
            "BattleMatchReq"},
        {std::make_shared<BuyRpc>(nullptr, 0, "basic", 1), "Buy"},
        {std::make_shared<CancelBattleMatchRpc>(nullptr), "CancelBattleMatch"},
        {std::make_shared<ChangeLobbySettingsRpc>(nullptr, MapRecord{}, 0, 0, 0, 0, false, 0), "ChangeLobbySettings"},
        {std::make_shared<ChangeLobbyPlayerSettingsRpc>(nullptr, 0, false), "ChangeLobbyPlayerSettings"},
        {std::make_shared<GetCampaignMissionsRpc>(nullptr), "GetCampaignMissions"},
        {std::make_shared<GetCoopMissionsRpc>(nullptr), "GetCoopMissions"},
        {std::make_shared<GetTrainingMissionsRpc>(nullptr), "GetTrainingMissions"},
        {std::make_shared<SendLocalGameRpc>(nullptr, 0, false, 0, 0, false, 0, 0, 0), "SendLocalGame"},
        {std::make_shared<UnsubscribeFromGameRpc>(nullptr, 0), "UnsubscribeFromGame"},
        // The others keep the base's name.
        {std::make_shared<LoginRpc>(nullptr, "a", "b", 1, false), "unknown"},
        {std::make_shared<SubmitOrdersRpc>(SubmitOrdersTestKey::key(), nullptr, 1, 1, ""), "unknown"},
        {std::make_shared<SetPlayerDeckRpc>(nullptr, "", 0, std::vector<std::string>{}), "unknown"},
    };
    // Binds by reference to avoid copying the shared pointers. The calls were all built with the
    // table, and nothing is written or sent here.
    for (const auto& [call, name] : cases)
        EXPECT_EQ(call->methodName(), name);
}
