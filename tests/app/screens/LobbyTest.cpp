// The private-game screens in the running client on the screen bench: the create-lobby dialog
// ("ui/lobby/createLobbyDlg", "ui/lobby/createCoopLobbyDlg") and the lobby ("ui/lobby/lobby")
// with its rows and map selector, against the loopback game server, whose script answers the
// lobby's calls and pushes the lobby's state as the server does for every member.
#include "app/game/ServerErrorReporter.h"
#include "app/screens/CreateLobbyDlg.h"
#include "app/screens/Lobby.h"
#include "app/screens/LobbySlot.h"
#include "app/screens/MapSelector.h"
#include "ui/Font.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowOpening.h"
#include "support/ScreenBench.h"
#include "world/services/GameContext.h"
#include "support/KeyCodes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using vx::test::enterKey;

// One record of a pushed lobby state. The team is the number sent on the wire, which the rows show
// as a word: 0 is Alpha and 1 is Bravo. A record with an empty name stands for a row that nobody
// occupies.
struct LobbyPlayer {
    int id;
    std::string name;
    int team;
};

// Gold and victory points are derived from the id, so the numbers in a request or on the panel
// tell which map they came from: id 2 gives 200 gold and 12 points.
MapRecord makeMap(int id, const std::string& name, int maxPlayers, int minTeams, bool required = false)
{
    MapRecord map;
    map.mapId = id;
    map.name = name;
    map.desc = "The " + name + " map";
    map.maxPlayers = maxPlayers;
    map.maxPlayersRequired = required;
    map.minTeams = minTeams;
    map.startingGold = 100 * id;
    map.victoryPoints = 10 + id;
    map.author = "us";
    return map;
}

// The same struct serves the map list's reply and the mapDef of a pushed state, so both paths give
// the client a map of one shape.
std::string mapValue(const MapRecord& map)
{
    using namespace wire;
    return st({{"mapId", i(map.mapId)}, {"name", s(map.name)}, {"desc", s(map.desc)},
        {"maxPlayers", i(map.maxPlayers)}, {"maxPlayersRequired", b(map.maxPlayersRequired)},
        {"minTeams", i(map.minTeams)}, {"startingGold", i(map.startingGold)},
        {"victoryPoints", i(map.victoryPoints)}, {"author", s(map.author)}});
}

// The maps the server offers: four players in two teams, a duel, and a map for exactly four.
const std::vector<MapRecord>& offeredMaps()
{
    // The order matters to the tests: index 0 is the map a leader is shown first, and index 1 is
    // the duel reached with one step. The vector is static, so the returned reference stays valid.
    static const std::vector<MapRecord> maps{
        makeMap(1, "crossroads", 4, 2), makeMap(2, "duel", 2, 2), makeMap(3, "square", 4, 2, true)};
    return maps;
}

// A ChangeLobbySettings body as the server read it.
std::string sentSettings(const GameRequest& request)
{
    // A body that can't be read becomes a text rather than a failure here, so it turns up in the
    // list the test compares and shows what the server received.
    std::string mapName;
    const XmlNode* name = request.member(0, "mapDef.name");
    if (!name || !name->getString(mapName))
        return "unreadable " + request.body;
    bool sealed = false;
    const XmlNode* sealedNode = request.member(0, "sealedDeck");
    if (!sealedNode || !sealedNode->getBool(sealed))
        return "no sealedDeck";
    // A missing number prints as -1, which none of the expected texts contain, so a left-out
    // member can't pass for a sent zero such as "limit 0".
    return mapName + " id " + std::to_string(request.intMember(0, "mapDef.mapId", -1)) + " gold " +
        std::to_string(request.intMember(0, "mapDef.startingGold", -1)) + " vp " +
        std::to_string(request.intMember(0, "victoryPoints", -1)) + " turn " +
        std::to_string(request.intMember(0, "secondsPerTurn", -1)) + " reserve " +
        std::to_string(request.intMember(0, "overclock", -1)) + " limit " +
        std::to_string(request.intMember(0, "turnLimit", -1)) + " sealed " + (sealed ? "on" : "off") + " packs " +
        std::to_string(request.intMember(0, "sealedPackCount", -1));
}

// The bench logged in as Ann, the server answering the lobby's calls by the test's settings.
class LobbyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The answering function is handed over before the start, so it is in place for the first
        // request the client makes.
        ScreenBench::Options options;
        options.onRequest = [this](GameSession& session, const GameRequest& request) { answer(session, request); };
        ASSERT_TRUE(bench.start(options)) << bench.failure() << "\n" << bench.trace();
    }
    // Runs after every test, including those that never installed the reporter. It comes before
    // the fixture and its bench are destroyed, while the conductor given to install() still
    // exists.
    void TearDown() override { ServerErrorReporter::uninstall(); }

    // On the server's thread.
    void answer(GameSession& session, const GameRequest& request)
    {
        using namespace wire;
        // A held request gets no reply at all. The test later finds its reqid in the server's
        // record and posts an answer or a fault for it.
        if ((request.method == "JoinLobby" || request.method == "CreateLobby" || request.method == "LaunchLobby") &&
            holdReplies)
            return;
        // Separate from holdReplies so that lobbies can still be created while a launch is left
        // open, as launchable() needs when a test opens a second lobby.
        if (request.method == "LaunchLobby" && holdLaunch)
            return;
        if (request.method == "JoinLobby" || request.method == "CreateLobby") {
            // A refusal is looked at before a misshapen reply, so a test that wants the latter
            // must turn refuseLobby off first. Joining answers room 71 and creating answers room
            // 72, so a test can tell which call's reply reached it.
            if (refuseLobby)
                session.fault(request.reqid, 4, "no such lobby");
            else if (misshapeLobby)
                session.respondWith(request.reqid, s("lobby"));
            else if (request.method == "JoinLobby")
                session.respondValue(request.reqid, 71);
            else
                session.respondWith(request.reqid, st({{"chatRoomId", i(72)}, {"isCoop", b(request.body.find("<boolean>1</boolean>") != std::string::npos)}}));
        } else if (request.method == "GetMapList") {
            // Both failures return before the real list is built. The refusal is a fault with code
            // 5, while the misshapen reply succeeds as a call but holds a struct where an array of
            // maps is expected.
            if (refuseMaps) {
                session.fault(request.reqid, 5, "no maps");
                return;
            }
            if (misshapeMaps) {
                session.respondWith(request.reqid, st({{"maps", s("crossroads")}}));
                return;
            }
            std::vector<std::string> maps;
            for (const MapRecord& map : offeredMaps())
                maps.push_back(mapValue(map));
            session.respondWith(request.reqid, arr(maps));
        } else {
            // Other calls, such as ChangeLobbySettings, ExitLobby and an unheld LaunchLobby, are
            // answered with a plain 0 so that they don't stay open.
            session.respondValue(request.reqid, 0);
        }
    }

    // The server pushes the lobby's state; the leader is named by the index of its row.
    void pushState(const MapRecord& map, const std::vector<LobbyPlayer>& players, int leader, int secondsPerTurn = 300,
        int overclock = 30, int turnLimit = 20, bool sealedDeck = true, int packs = 1, bool coop = false)
    {
        using namespace wire;
        // One record for each given player, in order, so a player's place in the vector is also
        // the number of his row. Nothing is sent for the rows beyond them.
        std::vector<std::string> rows;
        for (const LobbyPlayer& player : players)
            rows.push_back(st({{"playerId", i(player.id)}, {"name", s(player.name)}, {"team", i(player.team)},
                {"ready", b(true)}}));
        // The defaults of 300 seconds, 30 in reserve, limit 20, sealed on and 1 pack all differ
        // from the definition's 120, 60, 0, off and 3. A test can therefore see whether a page
        // took the push or kept its own settings.
        bench.server()->pushValue("LobbyState",
            st({{"mapDef", mapValue(map)}, {"victoryPoints", i(40)}, {"secondsPerTurn", i(secondsPerTurn)},
                {"overclock", i(overclock)}, {"turnLimit", i(turnLimit)}, {"sealedDeck", b(sealedDeck)},
                {"sealedPackCount", i(packs)}, {"isCoop", b(coop)}, {"leader", i(leader)}, {"slots", arr(rows)}}));
    }
    // Frames until the lobby's first row shows the name.
    bool firstRowIs(const Lobby& lobby, const std::string& name)
    {
        // A push travels through the server's thread and reaches the page some frames later, so
        // the test has to step until it shows. The result is false if the name never appears.
        return bench.stepUntil([&] { return lobby.slots.front()->playername->text == name; });
    }
    bool requested(const std::string& method, size_t count = 1)
    {
        // Counts the calls since the server started, not since the last check. To wait for a
        // further request, pass the earlier count plus one.
        return bench.stepUntil([&] { return bench.server()->requestsOf(method).size() >= count; });
    }
    std::vector<std::string> settingsSent()
    {
        // The whole history in order of arrival, so a test can check the sequence of changes as
        // well as the last one.
        std::vector<std::string> out;
        for (const GameRequest& request : bench.server()->requestsOf("ChangeLobbySettings"))
            out.push_back(sentSettings(request));
        return out;
    }
    // What each row shows: "name/team/*" with the star for the leader's marker.
    static std::vector<std::string> rows(const Lobby& lobby)
    {
        // A free row has no name, no team and no marker, so it reads "/".
        std::vector<std::string> out;
        for (const auto& slot : lobby.slots)
            out.push_back(slot->playername->text + "/" + slot->team->text + (slot->leader->show ? "/*" : ""));
        return out;
    }
    static bool enabled(const std::shared_ptr<TextWindowButton>& button)
    {
        return button->getState() != WindowButtonState::disabled;
    }
    static bool enabled(const std::shared_ptr<Window>& button)
    {
        // The pointer is a plain Window, so the state is reached through a cast. The caller must
        // pass something that really is a WindowButton, as the result is not checked.
        return std::dynamic_pointer_cast<WindowButton>(button)->getState() != WindowButtonState::disabled;
    }
    static bool enabled(const std::shared_ptr<ComboBox>& combo)
    {
        // A combo box counts as enabled when the button that opens its list is.
        return combo->down->getState() != ButtonState::disabled;
    }
    // A choice picked in the combo box's list, as its row button reports it.
    void pick(ComboBox& combo, const std::string& choice)
    {
        // Gives the box the command directly, without opening the list or moving the mouse. The
        // frame afterwards lets the change take effect before the test reads it.
        combo.onCommand(WindowCommandType::click, choice);
        bench.frame();
    }

    std::shared_ptr<CreateLobbyDlg> openDialog(const char* definition)
    {
        // The qualification is needed: this method has the same name as the free function and
        // would otherwise hide it.
        auto dialog = vx::openDialog<CreateLobbyDlg>(definition, WindowScope::session());
        EXPECT_NE(dialog, nullptr) << bench.trace();
        bench.frame();
        return dialog;
    }

    // The text of the newest message box on screen; "" when none is.
    std::string messageShown() const
    {
        // A box without a text control also reads as "", so callers that wait for a certain
        // message simply go on waiting.
        const auto boxes = bench.messageDialogs();
        return boxes.empty() || !boxes.back()->text ? std::string() : boxes.back()->text->text;
    }
    void closeMessages()
    {
        // The steps after closing let the boxes leave the screen. Otherwise the next
        // messageShown() could still find the old text and end a wait too early.
        for (const auto& box : bench.messageDialogs())
            box->close();
        bench.step(2);
    }

    // The leader's lobby as the create dialog opens it, ready to launch.
    std::shared_ptr<Lobby> launchable(const std::string& lobbyName);

    ScreenBench bench;
    // JoinLobby, CreateLobby and LaunchLobby wait for the test's own answer.
    std::atomic<bool> holdReplies{false};
    // LaunchLobby alone waits for it.
    std::atomic<bool> holdLaunch{false};
    // The switches are atomic because the test sets them on its own thread while answer() reads
    // them on the server's.
    std::atomic<bool> refuseLobby{false};
    std::atomic<bool> refuseMaps{false};
    std::atomic<bool> misshapeMaps{false};
    std::atomic<bool> misshapeLobby{false};
};

// Three players in two teams, Alpha twice and Bravo once, which fits "crossroads" with its limit
// of 4 players and its minimum of 2 teams. A leader who has sent that map's settings can therefore
// launch.
const std::vector<LobbyPlayer> threePlayers{{500, "Ann", 0}, {501, "Bob", 0}, {502, "Cy", 1}};

} // namespace

// ---- the create-lobby dialog ----

TEST_F(LobbyTest, EnterJoinsTheLobbyOfTheTypedNameOnceAndTheSuccessCarriesTheNameAsTyped)
{
    const auto dialog = openDialog(CreateLobbyDlg::definitionName);
    ASSERT_TRUE(dialog && dialog->gameName && dialog->joinButton && dialog->createButton && dialog->cancelButton);
    EXPECT_FALSE(dialog->coop);
    std::vector<std::string> joined;
    dialog->lobbyJoined.connect([&](int room, const std::string& name) { joined.push_back(std::to_string(room) + " " + name); });

    // Set before the first key, so the request stays open while the buttons and the second Enter
    // are tried.
    holdReplies = true;
    ASSERT_TRUE(bench.click("createLobbyDlg/gameName"));
    bench.type("Ann's game");
    bench.press(enterKey);
    ASSERT_TRUE(requested("JoinLobby"));
    for (const auto& button : {dialog->joinButton, dialog->createButton, dialog->cancelButton})
        EXPECT_FALSE(enabled(button)) << button->name << " while the request is open";
    // Enter again while the request is open: still one request, so one lobby.
    bench.press(enterKey);
    // A request that should not come can't be waited for, so a fixed number of steps gives it time
    // to arrive before the count is checked.
    bench.step(10);
    ASSERT_EQ(bench.server()->requestsOf("JoinLobby").size(), 1u);
    EXPECT_EQ(bench.server()->requestsOf("JoinLobby").front().stringParam(0), "Ann's game");

    // The number is copied into the posted function, because that runs later with the server's
    // session and must answer exactly this request.
    const int reqid = bench.server()->requestsOf("JoinLobby").front().reqid;
    bench.server()->post([reqid](GameSession& session) { session.respondValue(reqid, 71); });
    ASSERT_TRUE(bench.stepUntil([&] { return !joined.empty(); }));
    EXPECT_THAT(joined, ElementsAre("71 Ann's game"));
    bench.step(5);
    EXPECT_TRUE(bench.shown<CreateLobbyDlg>().empty()) << "the dialog closes after a success";
}

TEST_F(LobbyTest, CreateAskForACoopLobbyFromTheCoopDialogAndJoinSendsOnlyTheName)
{
    auto dialog = openDialog(CreateLobbyDlg::coopDefinitionName);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->coop);
    std::vector<std::string> created;
    // The coop flag reported here is the one in the server's reply, which the bench sets from the
    // request's body. Seeing "coop" in the text therefore covers the whole round trip.
    dialog->lobbyCreated.connect([&](int room, bool isCoop, const std::string& name) {
        created.push_back(std::to_string(room) + (isCoop ? " coop " : " public ") + name);
    });
    dialog->gameName->setText("Raid");
    ASSERT_TRUE(bench.click("createCoopLobbyDlg/create"));
    ASSERT_TRUE(bench.stepUntil([&] { return !created.empty(); }));
    // Creating sends one struct with the name and the coop flag, whereas joining, further down,
    // sends a bare string and no second parameter.
    const auto create = bench.server()->requestsOf("CreateLobby");
    ASSERT_EQ(create.size(), 1u);
    std::string name;
    bool coop = false;
    ASSERT_TRUE(create[0].member(0, "name")->getString(name));
    ASSERT_TRUE(create[0].member(0, "coop")->getBool(coop));
    EXPECT_EQ(name, "Raid");
    EXPECT_TRUE(coop);
    EXPECT_THAT(created, ElementsAre("72 coop Raid"));
    bench.step(5);
    EXPECT_TRUE(bench.shown<CreateLobbyDlg>().empty());

    // "join" of the same dialog sends the name alone.
    dialog = openDialog(CreateLobbyDlg::coopDefinitionName);
    ASSERT_TRUE(dialog);
    dialog->gameName->setText("Raid");
    ASSERT_TRUE(bench.click("createCoopLobbyDlg/join"));
    ASSERT_TRUE(requested("JoinLobby"));
    const GameRequest join = bench.server()->requestsOf("JoinLobby").front();
    EXPECT_EQ(join.stringParam(0), "Raid");
    EXPECT_EQ(join.param(1), nullptr);
}

TEST_F(LobbyTest, ARefusedRequestEnablesTheButtonsAgainAndKeepsTheNameAndAnEmptyNameIsSentAsItIs)
{
    refuseLobby = true;
    const auto dialog = openDialog(CreateLobbyDlg::definitionName);
    ASSERT_TRUE(dialog);
    // Both signals feed one counter, which must still be 0 after a refused join, a refused
    // creation and a misshapen reply.
    int reports = 0;
    dialog->lobbyJoined.connect([&](int, const std::string&) { ++reports; });
    dialog->lobbyCreated.connect([&](int, bool, const std::string&) { ++reports; });

    ASSERT_TRUE(bench.click("createLobbyDlg/join"));
    ASSERT_TRUE(requested("JoinLobby"));
    ASSERT_TRUE(bench.stepUntil([&] { return enabled(dialog->joinButton); }));
    // The fallback "absent" tells a parameter that was sent empty from one that was not sent at
    // all.
    EXPECT_EQ(bench.server()->requestsOf("JoinLobby").front().stringParam(0, "absent"), "");
    // The refusal is said, with the server's reason.
    ASSERT_TRUE(bench.stepUntil([&] { return messageShown() == "The lobby could not be joined (no such lobby)."; }))
        << messageShown();
    closeMessages();

    dialog->gameName->setText("Busy");
    ASSERT_TRUE(bench.click("createLobbyDlg/create"));
    ASSERT_TRUE(requested("CreateLobby"));
    ASSERT_TRUE(bench.stepUntil([&] { return enabled(dialog->createButton); }));
    ASSERT_TRUE(bench.stepUntil([&] { return messageShown() == "The lobby could not be created (no such lobby)."; }))
        << messageShown();
    closeMessages();
    // A reply of the wrong shape is a failure said alike.
    refuseLobby = false;
    misshapeLobby = true;
    ASSERT_TRUE(bench.click("createLobbyDlg/create"));
    // The refused creation above is already in the record, so this click's request is the second.
    ASSERT_TRUE(requested("CreateLobby", 2));
    ASSERT_TRUE(bench.stepUntil([&] { return messageShown() == "The lobby could not be created (unreadable reply)."; }))
        << messageShown() << bench.trace();
    closeMessages();
    for (const auto& button : {dialog->joinButton, dialog->createButton, dialog->cancelButton})
        EXPECT_TRUE(enabled(button)) << button->name;
    EXPECT_EQ(dialog->gameName->text, "Busy");
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(bench.shown<CreateLobbyDlg>().size(), 1u);

    ASSERT_TRUE(bench.click("createLobbyDlg/cancel"));
    bench.step(5);
    EXPECT_TRUE(bench.shown<CreateLobbyDlg>().empty());
}

// ---- the lobby ----

TEST_F(LobbyTest, TheLeaderGetsThePublicMapsSendsTheFirstMapsSettingsAndAgainOnEveryChange)
{
    // The arguments are the name, the chat room and whether the player leads. Coop is left at its
    // default, so the list asked for below is "public".
    const auto lobby = Lobby::open("Ann's game", 40, true);
    ASSERT_TRUE(lobby && lobby->mapSelector && lobby->minutes && lobby->reserve && lobby->team && lobby->turnLimit &&
        lobby->sealedPacks && lobby->sealedDeck && lobby->chat)
        << bench.trace();
    EXPECT_EQ(lobby->gameName->text, "Game: Ann's game");
    EXPECT_EQ(lobby->chat->roomId(), 40);
    ASSERT_EQ(lobby->slots.size(), 8u);
    EXPECT_TRUE(lobby->isLeader);
    ASSERT_TRUE(requested("GetMapList"));
    EXPECT_EQ(bench.server()->requestsOf("GetMapList").front().stringParam(0), "public");

    // Nobody has clicked yet: the arriving list shows its first map, and showing it makes the
    // leader's page send the settings.
    ASSERT_TRUE(bench.stepUntil([&] { return !settingsSent().empty(); }));
    // The definition's defaults: 2 minutes a turn, 1 minute in reserve, no turn limit, 3 packs.
    EXPECT_THAT(settingsSent(), ElementsAre("crossroads id 1 gold 100 vp 25 turn 120 reserve 60 limit 0 sealed off packs 3"));
    EXPECT_EQ(bench.text("lobby/mapSelector/mapName"), "crossroads");
    EXPECT_EQ(bench.text("lobby/mapSelector/description"), "The crossroads map");
    EXPECT_EQ(bench.text("lobby/mapSelector/startingGold"), "100");
    EXPECT_EQ(bench.text("lobby/mapSelector/maxPlayers"), "4");
    EXPECT_EQ(bench.text("lobby/mapSelector/minTeams"), "2");
    // The panel shows the map's own number, 10 + 1 = 11. The settings sent above carry 25 instead,
    // so the two values are separate.
    EXPECT_EQ(bench.text("lobby/mapSelector/victoryPoints"), "11");
    for (const auto& combo : {lobby->minutes, lobby->reserve, lobby->turnLimit, lobby->sealedPacks, lobby->team})
        EXPECT_TRUE(enabled(combo)) << combo->name;
    // The first of three maps is shown, so there is one to step forward to and none to step back
    // to.
    EXPECT_TRUE(enabled(lobby->mapSelector->next));
    EXPECT_FALSE(enabled(lobby->mapSelector->previous));

    ASSERT_TRUE(bench.click("lobby/mapSelector/next"));
    pick(*lobby->minutes, "1 hour");
    pick(*lobby->reserve, "5 minutes");
    pick(*lobby->turnLimit, "30");
    pick(*lobby->sealedPacks, "1 pack");
    ASSERT_TRUE(bench.click("lobby/sealedDeck"));
    // One message from the opening and one for each of the six changes make seven. The count is
    // checked again at the end, after the team was picked, to show that a team choice sends no
    // settings.
    ASSERT_TRUE(bench.stepUntil([&] { return settingsSent().size() == 7; }));
    // Each line carries the full settings and differs from the one before in what was just
    // changed: "1 hour" turns 120 into 3600, then "5 minutes" turns the reserve from 60 into 300.
    EXPECT_THAT(settingsSent(),
        ElementsAre("crossroads id 1 gold 100 vp 25 turn 120 reserve 60 limit 0 sealed off packs 3",
            "duel id 2 gold 200 vp 25 turn 120 reserve 60 limit 0 sealed off packs 3",
            "duel id 2 gold 200 vp 25 turn 3600 reserve 60 limit 0 sealed off packs 3",
            "duel id 2 gold 200 vp 25 turn 3600 reserve 300 limit 0 sealed off packs 3",
            "duel id 2 gold 200 vp 25 turn 3600 reserve 300 limit 30 sealed off packs 3",
            "duel id 2 gold 200 vp 25 turn 3600 reserve 300 limit 30 sealed off packs 1",
            "duel id 2 gold 200 vp 25 turn 3600 reserve 300 limit 30 sealed on packs 1"));
    EXPECT_TRUE(lobby->sealedDeckOn);
    EXPECT_TRUE(enabled(lobby->mapSelector->previous));

    // The team: ready at once; no settings.
    pick(*lobby->team, "Charlie");
    ASSERT_TRUE(requested("ChangeLobbyPlayerSettings"));
    const GameRequest team = bench.server()->requestsOf("ChangeLobbyPlayerSettings").front();
    // Teams are sent by their position counted from 0, so Charlie, the third, is 2.
    EXPECT_EQ(team.intMember(0, "team", -1), 2);
    bool ready = false;
    ASSERT_TRUE(team.member(0, "ready") && team.member(0, "ready")->getBool(ready));
    EXPECT_TRUE(ready);
    EXPECT_EQ(settingsSent().size(), 7u);
}

TEST_F(LobbyTest, StatePushesFillTheRowsAndTheLeaderLaunchesUntilTheGameStarts)
{
    // With the reporter installed, the launch's fault is sent to the server as a LogError, which
    // the test waits for below.
    ServerErrorReporter::install(bench.app().conductor);
    const auto lobby = Lobby::open("Ann's game", 40, true);
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(bench.stepUntil([&] { return settingsSent().size() == 1; }));
    // The map and its settings are already in place here, so the empty rows alone keep the button
    // off.
    EXPECT_FALSE(enabled(lobby->launch)) << "nobody in the rows yet";

    pushState(offeredMaps()[0], threePlayers, 0);
    ASSERT_TRUE(firstRowIs(*lobby, "Ann"));
    EXPECT_THAT(rows(*lobby), ElementsAre("Ann/Alpha/*", "Bob/Alpha", "Cy/Bravo", "/", "/", "/", "/", "/"));
    // A leader's settings are never overwritten by the push.
    EXPECT_EQ(Lobby::choiceText(lobby->minutes), "2 minutes");
    // The push said sealed on and 300 seconds, yet the leader still has his own values. His page
    // is the source of the settings, and a late push must not undo his latest choice.
    EXPECT_FALSE(lobby->sealedDeckOn);
    EXPECT_TRUE(enabled(lobby->launch));

    int launched = 0;
    lobby->launched.connect([&] { ++launched; });
    holdReplies = true;
    ASSERT_TRUE(bench.click("lobby/launch"));
    ASSERT_TRUE(requested("LaunchLobby"));
    EXPECT_FALSE(enabled(lobby->launch)) << "one launch at a time";
    // A state that arrives before the reply leaves it off: a second click would launch again.
    pushState(offeredMaps()[0], threePlayers, 0);
    bench.step(10);
    EXPECT_FALSE(enabled(lobby->launch)) << "turned on by a state before the reply";
    // The click's result is ignored, because a disabled button need not accept it. What matters is
    // that the server still has one LaunchLobby.
    bench.click("lobby/launch");
    bench.step(5);
    EXPECT_EQ(bench.server()->requestsOf("LaunchLobby").size(), 1u);
    const int reqid = bench.server()->requestsOf("LaunchLobby").front().reqid;
    bench.server()->post([reqid](GameSession& session) { session.fault(reqid, 12, "not everyone is ready"); });
    ASSERT_TRUE(requested("LogError"));
    EXPECT_TRUE(enabled(lobby->launch));
    // The logged text carries both the fault's code and its reason, here 12 and the words posted
    // above.
    EXPECT_NE(bench.server()->requestsOf("LogError").front().body.find("launch lobby error[12]: not everyone is ready"),
        std::string::npos)
        << bench.server()->requestsOf("LogError").front().body;
    EXPECT_EQ(launched, 0);

    // The game starts on this push, not on the reply to the launch. Its value is the game's id, so
    // 900 has to turn up in the subscription and in the GameContext.
    bench.server()->pushValue("LaunchLobby", wire::i(900));
    ASSERT_TRUE(bench.stepUntil([&] { return launched == 1; }));
    ASSERT_TRUE(requested("SubscribeToGame"));
    EXPECT_EQ(bench.server()->requestsOf("SubscribeToGame").front().value, 900);
    EXPECT_EQ(GameContext::instance()->gameId, 900);
    bench.step(5);
    EXPECT_TRUE(bench.shown<Lobby>().empty());
    // The pushes went with the lobby.
    EXPECT_EQ(bench.conductor().pushes.count("LobbyState"), 0u);
    EXPECT_EQ(bench.conductor().pushes.count("LaunchLobby"), 0u);
}

// The leader's lobby as the create dialog opens it, its settings sent and its rows filled: Launch on.
std::shared_ptr<Lobby> LobbyTest::launchable(const std::string& lobbyName)
{
    // Goes through the dialog instead of calling Lobby::open() at once, so the bench's CreateLobby
    // answer must not be held. Any step may fail without ending the test, since the function
    // returns a value. Callers have to check for null.
    const auto dialog = openDialog(CreateLobbyDlg::definitionName);
    if (!dialog)
        return nullptr;
    std::shared_ptr<Lobby> lobby;
    // The handler writes to the local pointer by reference, so it must run before this function
    // returns. The wait below sees to that in the normal case.
    dialog->lobbyCreated.connect(
        [&](int room, bool coop, const std::string& name) { lobby = Lobby::open(name, room, true, coop); });
    dialog->gameName->setText(lobbyName);
    EXPECT_TRUE(bench.click("createLobbyDlg/create"));
    EXPECT_TRUE(bench.stepUntil([&] { return lobby != nullptr; })) << bench.trace();
    if (!lobby)
        return nullptr;
    // Counted relative to what is already there, because a second call in the same test finds the
    // first lobby's settings in the record.
    const size_t sent = settingsSent().size();
    EXPECT_TRUE(bench.stepUntil([&] { return settingsSent().size() > sent; }));
    // The rows are filled only after the settings went out, so by then all that a launch needs is
    // present: a map, its sent settings and players who fit it.
    pushState(offeredMaps()[0], threePlayers, 0);
    EXPECT_TRUE(firstRowIs(*lobby, "Ann"));
    bench.step(3);
    return lobby;
}

// A launch is under way until its answer whichever lobby page shows its Launch: the lobby quit and
// opened again, or its page rebuilt by a state push, offers no second launch, and one goes.
TEST_F(LobbyTest, ALaunchUnderWayIsOfferedAgainByNoLobbyPageUntilItsAnswer)
{
    ServerErrorReporter::install(bench.app().conductor);
    auto lobby = launchable("Ann's game");
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(enabled(lobby->launch));
    // Only launches are held. The first way below creates another lobby, which needs its
    // CreateLobby answered.
    holdLaunch = true;
    ASSERT_TRUE(bench.click("lobby/launch"));
    ASSERT_TRUE(requested("LaunchLobby"));

    // One way of getting a fresh page while the launch is still out. The ways run one after the
    // other on the same lobby variable, so the push reaches the lobby that the first way opened
    // again.
    struct Way {
        const char* what;
        std::function<void()> goBack;
    };
    const Way ways[] = {
        {"quit and opened again", [&] {
             ASSERT_TRUE(bench.click("lobby/quit"));
             bench.step(5);
             lobby = launchable("Ann's game");
         }},
        {"rebuilt by a state push", [&] {
             // Without Bob, Cy moves up from the third row to the second, and that change shows
             // that the page has taken in the push.
             pushState(offeredMaps()[0], {{500, "Ann", 0}, {502, "Cy", 1}}, 0);
             ASSERT_TRUE(bench.stepUntil([&] { return lobby->slots[1]->playername->text == "Cy"; }));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        // An ASSERT inside the lambda leaves only the lambda. This wrapper passes the failure on,
        // so the test stops instead of going on with a half-built lobby.
        ASSERT_NO_FATAL_FAILURE(way.goBack());
        ASSERT_TRUE(lobby);
        EXPECT_FALSE(enabled(lobby->launch)) << "offered while the launch is out";
        // The line beside the button says why it is off.
        EXPECT_EQ(lobby->launchReason->text, "Launching Ann's game is under way.");
        bench.click("lobby/launch");
        bench.step(5);
        EXPECT_EQ(bench.server()->requestsOf("LaunchLobby").size(), 1u);
    }

    // The request came from the first page, which was quit long ago. Its answer must still free
    // the button of the page that is open now.
    const int reqid = bench.server()->requestsOf("LaunchLobby").front().reqid;
    bench.server()->post([reqid](GameSession& session) { session.fault(reqid, 12, "not everyone is ready"); });
    ASSERT_TRUE(bench.stepUntil([&] { return enabled(lobby->launch); })) << "on again after the refusal";
    EXPECT_EQ(messageShown(), "Launching Ann's game failed: not everyone is ready");
    EXPECT_EQ(lobby->launchReason->text, "");
}

// A launch that fails or never comes back after its lobby was quit is said, naming the lobby: the
// one as failed, the other as an answer that did not come.
TEST_F(LobbyTest, ALaunchThatFailsAfterItsLobbyWasQuitIsSaidByName)
{
    ServerErrorReporter::install(bench.app().conductor);
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "never answered");
        // Requests add up over both rounds, so the second round has to wait for one more than
        // before and take the newest with back().
        const size_t before = bench.server()->requestsOf("LaunchLobby").size();
        ASSERT_TRUE(launchable("Ann's game"));
        holdLaunch = true;
        ASSERT_TRUE(bench.click("lobby/launch"));
        ASSERT_TRUE(requested("LaunchLobby", before + 1));
        ASSERT_TRUE(bench.click("lobby/quit"));
        ASSERT_TRUE(bench.stepUntil([&] { return bench.shown<Lobby>().empty(); }));
        if (refused) {
            const int reqid = bench.server()->requestsOf("LaunchLobby").back().reqid;
            bench.server()->post([reqid](GameSession& session) { session.fault(reqid, 12, "not everyone is ready"); });
        }
        // In the second round nothing is posted, so the message has to come from the client itself
        // while the frames run on.
        ASSERT_TRUE(bench.stepUntil([&] { return !messageShown().empty(); }, 200, 0.25f)) << bench.trace();
        // Never answered is no refusal: nothing of the server tells what became of a launch, so its
        // lost answer is said as it is.
        EXPECT_EQ(messageShown(), refused ? "Launching Ann's game failed: not everyone is ready"
                                          : "Launching Ann's game: the answer did not come.");
        // The wait above ends on any text at all. A box left over from the refused round would end
        // the next round's wait at once with the wrong message.
        closeMessages();
    }
}

TEST_F(LobbyTest, AMembersSettingsFollowThePushAndHisSealedDeckClickIsUndone)
{
    const auto lobby = Lobby::open("Bob's game", 41, false);
    ASSERT_TRUE(lobby);
    // The client is Ann, here in the second row, while leader 0 points at the first row, Bob's.
    // She therefore gets a member's page, and the star stands beside Bob.
    pushState(offeredMaps()[0], {{501, "Bob", 0}, {500, "Ann", 1}, {502, "Cy", 1}}, 0, 300, 30, 20, true, 1);
    ASSERT_TRUE(firstRowIs(*lobby, "Bob"));
    EXPECT_THAT(rows(*lobby), ElementsAre("Bob/Alpha/*", "Ann/Bravo", "Cy/Bravo", "/", "/", "/", "/", "/"));
    EXPECT_FALSE(lobby->isLeader);
    EXPECT_EQ(bench.text("lobby/mapSelector/mapName"), "crossroads");
    // The pushed seconds are turned into the choices' texts: 300 reads "5 minutes" and 30 reads
    // "30 seconds".
    EXPECT_EQ(Lobby::choiceText(lobby->minutes), "5 minutes");
    EXPECT_EQ(Lobby::choiceText(lobby->reserve), "30 seconds");
    EXPECT_EQ(Lobby::choiceText(lobby->turnLimit), "20");
    EXPECT_EQ(Lobby::choiceText(lobby->sealedPacks), "1 pack");
    EXPECT_EQ(lobby->sealedDeck->getState(), ButtonState::selected);
    EXPECT_TRUE(lobby->sealedDeckOn);
    EXPECT_FALSE(enabled(lobby->launch)) << "a member never launches";
    for (const auto& combo : {lobby->minutes, lobby->reserve, lobby->turnLimit, lobby->sealedPacks})
        EXPECT_FALSE(enabled(combo)) << combo->name;
    EXPECT_TRUE(enabled(lobby->team));
    EXPECT_FALSE(enabled(lobby->mapSelector->next));
    EXPECT_FALSE(enabled(lobby->mapSelector->previous));

    ASSERT_TRUE(bench.click("lobby/sealedDeck"));
    EXPECT_EQ(lobby->sealedDeck->getState(), ButtonState::selected) << "the member's click is undone";
    // The team is the one choice left to a member. Alpha is sent as 0, which the fallback -1 keeps
    // apart from a missing member.
    pick(*lobby->team, "Alpha");
    ASSERT_TRUE(requested("ChangeLobbyPlayerSettings"));
    EXPECT_EQ(bench.server()->requestsOf("ChangeLobbyPlayerSettings").front().intMember(0, "team", -1), 0);

    // Fewer records than rows: the rows beyond them are free; three packs read "3 packs".
    pushState(offeredMaps()[1], {{501, "Bob", 0}, {500, "Ann", 0}}, 0, 3600, 7200, 0, false, 3);
    // Waits on the third row because it is the one that changes, from Cy to empty. Bob is first in
    // both pushes, so waiting for his name would end before the new state arrived.
    ASSERT_TRUE(bench.stepUntil([&] { return lobby->slots[2]->playername->text.empty(); }));
    EXPECT_THAT(rows(*lobby), ElementsAre("Bob/Alpha/*", "Ann/Alpha", "/", "/", "/", "/", "/", "/"));
    EXPECT_EQ(bench.text("lobby/mapSelector/mapName"), "duel");
    // A member's selector holds just the pushed map, which replaces the earlier one rather than
    // being added to it. That leaves nothing to step through.
    EXPECT_EQ(lobby->mapSelector->maps.size(), 1u);
    EXPECT_EQ(Lobby::choiceText(lobby->minutes), "1 hour");
    EXPECT_EQ(Lobby::choiceText(lobby->sealedPacks), "3 packs");
    EXPECT_EQ(lobby->sealedDeck->getState(), ButtonState::enabled);
    EXPECT_TRUE(bench.server()->requestsOf("ChangeLobbySettings").empty());
    EXPECT_TRUE(bench.server()->requestsOf("GetMapList").empty());

    // Bob left: the server makes Ann leader of the co-operative lobby.
    pushState(offeredMaps()[1], {{500, "Ann", 0}}, 0, 3600, 7200, 0, false, 3, true);
    // Leader 0 now points at Ann's own row, so this push alone turns her page into a leader's, and
    // the page then asks for the map list it had no use for before.
    ASSERT_TRUE(bench.stepUntil([&] { return lobby->isLeader; }));
    ASSERT_TRUE(requested("GetMapList"));
    EXPECT_EQ(bench.server()->requestsOf("GetMapList").front().stringParam(0), "coop");
    EXPECT_TRUE(enabled(lobby->minutes));
    EXPECT_FALSE(enabled(lobby->reserve)) << "a co-operative lobby keeps the mission's settings";
    EXPECT_FALSE(enabled(lobby->team));
}

TEST_F(LobbyTest, QuitDropsThePushesSendsExitLobbyAndCloses)
{
    const auto lobby = Lobby::open("Bob's game", 41, false);
    ASSERT_TRUE(lobby);
    // The lobby listens from the moment it opens, before any state has arrived. The same count
    // must be 0 after quitting, or a later push would reach a page that is gone.
    EXPECT_EQ(bench.conductor().pushes.count("LobbyState"), 1u);
    ASSERT_TRUE(bench.click("lobby/quit"));
    ASSERT_TRUE(requested("ExitLobby"));
    bench.step(5);
    EXPECT_TRUE(bench.shown<Lobby>().empty());
    EXPECT_EQ(bench.conductor().pushes.count("LobbyState"), 0u);
    EXPECT_EQ(bench.conductor().pushes.count("LaunchLobby"), 0u);
}

TEST_F(LobbyTest, TheLatestLobbyHearsThePushesAndKeepsThemWhenAnEarlierOneGoes)
{
    // Both lobbies register under the same push names, so the second takes the place of the first.
    // Not const, because the test lets go of it below.
    auto earlier = Lobby::open("Old game", 41, false);
    const auto later = Lobby::open("New game", 42, false);
    ASSERT_TRUE(earlier && later);
    pushState(offeredMaps()[0], threePlayers, 0);
    ASSERT_TRUE(firstRowIs(*later, "Ann"));
    // The push reached only the later lobby, so the earlier one's rows are still as they were when
    // it opened.
    EXPECT_EQ(earlier->slots.front()->playername->text, "");

    // The earlier lobby quits, and then is gone altogether: the later one still hears its lobby.
    earlier->onCommand(WindowCommandType::click, "quit");
    bench.step(5);
    // Dropping the test's own pointer lets the earlier lobby be destroyed. Its clean-up must leave
    // alone a registration that by now belongs to the later lobby.
    earlier.reset();
    bench.step(5);
    pushState(offeredMaps()[0], {{501, "Bob", 0}}, 0);
    ASSERT_TRUE(firstRowIs(*later, "Bob"));
    EXPECT_EQ(bench.conductor().pushes.count("LobbyState"), 1u);
}

TEST_F(LobbyTest, TheCreatorOfACoopLobbyAsksForTheCoopMapsAndPicksNoTeam)
{
    // The last argument makes the lobby coop from the start, so the list is asked for as "coop"
    // without waiting for a push to say so.
    const auto lobby = Lobby::open("Raid", 43, true, true);
    ASSERT_TRUE(lobby);
    EXPECT_TRUE(lobby->isCoop);
    ASSERT_TRUE(requested("GetMapList"));
    EXPECT_EQ(bench.server()->requestsOf("GetMapList").front().stringParam(0), "coop");
    // The creator keeps the choice of minutes. The reserve, turn limit, packs and team below are
    // off even though he leads.
    EXPECT_TRUE(enabled(lobby->minutes));
    for (const auto& combo : {lobby->reserve, lobby->turnLimit, lobby->sealedPacks, lobby->team})
        EXPECT_FALSE(enabled(combo)) << combo->name;
}

TEST_F(LobbyTest, ARefusedMapListIsSaidTheStepsAreOffAndNoSettingsAreSent)
{
    // Has to be set before the lobby opens, because a leader's page asks for the maps on opening.
    refuseMaps = true;
    const auto lobby = Lobby::open("Ann's game", 40, true);
    ASSERT_TRUE(lobby);
    ASSERT_TRUE(bench.stepUntil([&] { return bench.traced("error getting maps[5]: no maps"); })) << bench.trace();
    // The push carries a perfectly good map, yet the panel must go on saying that the maps could
    // not be read: a leader's own list counts, not the map in the state.
    pushState(offeredMaps()[0], threePlayers, 0);
    ASSERT_TRUE(firstRowIs(*lobby, "Ann"));
    bench.step(5);
    EXPECT_EQ(bench.text("lobby/mapSelector/mapName"), "The maps could not be read");
    EXPECT_EQ(bench.text("lobby/mapSelector/maxPlayers"), "");
    EXPECT_FALSE(enabled(lobby->mapSelector->next));
    EXPECT_FALSE(enabled(lobby->mapSelector->previous));
    // Clicks on them change nothing and send nothing.
    bench.click("lobby/mapSelector/next");
    bench.click("lobby/mapSelector/previous");
    bench.step(5);
    EXPECT_EQ(bench.text("lobby/mapSelector/mapName"), "The maps could not be read");
    EXPECT_TRUE(bench.server()->requestsOf("ChangeLobbySettings").empty());
    EXPECT_TRUE(lobby->mapSelector->maps.empty());
}

// The player's row and the "your team" choice show the same team, whatever the definition's first
// choice, and follow the server when it moves him.
TEST_F(LobbyTest, AMembersRowAndTeamChoiceShowTheTeamHeIsOn)
{
    const auto lobby = Lobby::open("Bob's game", 41, false);
    ASSERT_TRUE(lobby);
    struct Case {
        int team;
        const char* shown;
    };
    // Bravo, Alpha and Bravo again make the choice move in both directions, so a page that
    // followed only the first push would fail.
    for (const Case c : {Case{1, "Bravo"}, Case{0, "Alpha"}, Case{1, "Bravo"}}) {
        SCOPED_TRACE(c.shown);
        pushState(offeredMaps()[0], {{501, "Bob", 0}, {500, "Ann", c.team}}, 0);
        // Ann is the second record, so hers is slots[1] here and slot2 in the window's path, which
        // counts from 1.
        ASSERT_TRUE(bench.stepUntil([&] { return lobby->slots[1]->team->text == c.shown; })) << bench.trace();
        EXPECT_EQ(bench.text("lobby/slot2/team"), c.shown);
        EXPECT_EQ(lobby->team->current->text, c.shown);
        EXPECT_EQ(Lobby::choiceText(lobby->team), c.shown);
    }
    // Gives a wrongly sent team change time to reach the server before its absence is checked.
    bench.step(5);
    EXPECT_TRUE(bench.server()->requestsOf("ChangeLobbyPlayerSettings").empty()) << "showing is not choosing";
}

TEST_F(LobbyTest, LaunchIsEnabledExactlyWhenAMapIsChosenItsSettingsWereSentAndTheRowsFitIt)
{
    // Opened as a member, so no map list is asked for and no reply can overwrite the values the
    // cases set by hand below.
    const auto lobby = Lobby::open("Ann's game", 40, false);
    ASSERT_TRUE(lobby);
    struct Case {
        const char* what;
        bool leader;
        std::optional<MapRecord> map;
        bool sent;                      // this leader sent the map's settings
        std::vector<std::string> teams; // one per occupied row
        const char* refusal;            // "" when launch is on
    };
    const MapRecord open4 = makeMap(1, "open", 4, 2);
    const MapRecord exactly4 = makeMap(3, "exact", 4, 2, true);
    // The limits are tried at their edges. Alpha and an unknown "Nobody" make two teams, just
    // enough for a minimum of 2, and five players are one too many for 4. In the "no map" case
    // nothing was sent either, and the missing map is the reason given.
    const std::vector<Case> cases{
        {"two teams among three", true, open4, true, {"Alpha", "Alpha", "Bravo"}, ""},
        {"one team", true, open4, true, {"Alpha", "Alpha", "Alpha"}, "The map needs at least 2 teams"},
        {"five players", true, open4, true, {"Alpha", "Bravo", "Alpha", "Bravo", "Alpha"},
            "The map takes at most 4 players"},
        {"an unknown team counts as one", true, open4, true, {"Alpha", "Nobody"}, ""},
        {"required, three", true, exactly4, true, {"Alpha", "Bravo", "Alpha"}, "The map needs exactly 4 players"},
        {"required, four", true, exactly4, true, {"Alpha", "Bravo", "Alpha", "Bravo"}, ""},
        {"a member", false, open4, true, {"Alpha", "Bravo"}, "Only the lobby's leader can launch the game"},
        {"settings never sent", true, open4, false, {"Alpha", "Bravo"}, "The map's settings have not been sent"},
        {"no map", true, std::nullopt, false, {"Alpha", "Bravo"}, "No map is chosen"},
        {"nobody in the rows", true, open4, true, {}, "Nobody is in the lobby yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Goes over every row, not just the occupied ones, so that players of the previous case
        // don't stay behind and count in this one.
        for (size_t row = 0; row < lobby->slots.size(); ++row) {
            const bool occupied = row < c.teams.size();
            lobby->slots[row]->playername->text = occupied ? "P" + std::to_string(row) : "";
            lobby->slots[row]->team->text = occupied ? c.teams[row] : "";
        }
        lobby->isLeader = c.leader;
        lobby->mapSelector->maps.clear();
        if (c.map)
            lobby->mapSelector->maps.push_back(*c.map);
        lobby->mapSelector->currentIndex = 0;
        // Cleared for each case, since a value left from the one before would make unsent settings
        // look sent.
        lobby->settingsSentFor.reset();
        if (c.sent && c.map)
            lobby->settingsSentFor = c.map->mapId;
        // The fields were changed directly, which signals nothing, so the button and its reason
        // have to be worked out again by hand.
        lobby->updateLaunchButton();
        EXPECT_EQ(enabled(lobby->launch), std::string(c.refusal).empty());
        EXPECT_EQ(lobby->launchReason->text, c.refusal);
    }
    // Settings sent for another map are not this map's.
    lobby->isLeader = true;
    lobby->mapSelector->maps = {open4};
    // The shown map has id 1 and the settings went out for id 3. A launch now would start with
    // settings that don't belong to the shown map.
    lobby->settingsSentFor = exactly4.mapId;
    lobby->updateLaunchButton();
    EXPECT_FALSE(enabled(lobby->launch));
}

// A leader whose map list was refused or misshapen has sent the server no map and no settings:
// launch stays off, the panel says why, and a click sends nothing.
TEST_F(LobbyTest, ALeaderWithoutAMapListCannotLaunchAndIsToldWhy)
{
    struct Case {
        const char* what;
        bool refused;
        bool created; // the player created the lobby (else a push makes him leader)
    };
    for (const Case c : {Case{"refused, then made leader by a push", true, false},
             Case{"misshapen, in a created lobby", false, true}, Case{"refused, in a created lobby", true, true}}) {
        SCOPED_TRACE(c.what);
        // Exactly one of the two failures is on in each round, which also clears what the round
        // before had set.
        refuseMaps = c.refused;
        misshapeMaps = !c.refused;
        const size_t asked = bench.server()->requestsOf("GetMapList").size();
        const auto lobby = Lobby::open("Ann's game", 40, c.created);
        ASSERT_TRUE(lobby);
        // In this round the push is what makes Ann the leader, so it has to come before the wait
        // for the map list. A created lobby asks by itself and gets its rows further down.
        if (!c.created) {
            pushState(offeredMaps()[0], threePlayers, 0);
            ASSERT_TRUE(firstRowIs(*lobby, "Ann"));
        }
        ASSERT_TRUE(requested("GetMapList", asked + 1));
        ASSERT_TRUE(bench.stepUntil([&] { return bench.text("lobby/mapSelector/mapName") == "The maps could not be read"; }))
            << bench.trace();
        // Fills the rows here too, so that in every round the missing map is what keeps launch
        // off, not an empty lobby.
        if (c.created) {
            pushState(offeredMaps()[0], threePlayers, 0);
            ASSERT_TRUE(firstRowIs(*lobby, "Ann"));
        }
        bench.step(5);
        EXPECT_TRUE(lobby->isLeader);
        EXPECT_FALSE(enabled(lobby->launch));
        EXPECT_EQ(bench.text("lobby/launchReason"), "No map is chosen");
        bench.click("lobby/launch");
        bench.step(5);
        EXPECT_TRUE(bench.server()->requestsOf("LaunchLobby").empty());
        EXPECT_TRUE(bench.server()->requestsOf("ChangeLobbySettings").empty());
        // Closed and stepped away before the next round, so that paths such as "lobby/launch" find
        // the new page and not this one.
        lobby->close();
        bench.step(3);
    }
}

// A row the server sends with nobody in it is free: no team beside no player.
TEST_F(LobbyTest, AFreeRowNamesNoTeam)
{
    const auto lobby = Lobby::open("Bob's game", 41, false);
    ASSERT_TRUE(lobby);
    // The middle record has an empty name but team 1. Its row must read "/" and not "/Bravo", and
    // Ann stays in the third row instead of moving up.
    pushState(offeredMaps()[0], {{501, "Bob", 0}, {0, "", 1}, {500, "Ann", 1}}, 0);
    ASSERT_TRUE(firstRowIs(*lobby, "Bob"));
    bench.step(2);
    EXPECT_THAT(rows(*lobby), ElementsAre("Bob/Alpha/*", "/", "Ann/Bravo", "/", "/", "/", "/", "/"));
}

TEST(LobbyDurations, TextsAndSecondsOfTheSettingsCombos)
{
    struct Format {
        int seconds;
        const char* text;
    };
    // In these cases the largest unit that fits is used and the rest is dropped: 3599 / 60 gives
    // 59 minutes. The singular goes with exactly one unit, so 3600 is "1 hour" but 5400, also 1
    // after the division, is "1 hours". Zero and negative values stay in seconds.
    for (const Format& f : std::vector<Format>{{3600, "1 hour"}, {7200, "2 hours"}, {5400, "1 hours"},
             {86400, "24 hours"}, {60, "1 minute"}, {90, "1 minutes"}, {3599, "59 minutes"}, {1, "1 second"},
             {0, "0 seconds"}, {30, "30 seconds"}, {-5, "-5 seconds"}})
        EXPECT_EQ(Lobby::formatDuration(f.seconds), f.text) << f.seconds;

    struct Parse {
        const char* text;
        int seconds;
    };
    // A number without a known unit gives 0, blanks before the number or the unit don't matter,
    // and words after the unit are ignored. A product too large for an int stops at its maximum:
    // 99999999999 hours gives 2147483647.
    for (const Parse& p : std::vector<Parse>{{"2 minutes", 120}, {"1 minute", 60}, {"1 hour", 3600},
             {"12 hours", 43200}, {"30 seconds", 30}, {"1 second", 1}, {"  5   minutes", 300}, {"5", 0}, {"5 ", 0},
             {"3 fortnights", 0}, {"minutes", 0}, {"", 0}, {"-2 minutes", -120}, {"2minutes", 120},
             {"99999999999 hours", 2147483647}, {"1 hour and more", 3600}})
        EXPECT_EQ(Lobby::parseDuration(p.text), p.seconds) << '"' << p.text << '"';
    // Every text the lobby writes reads back as a whole number of its units.
    for (const int seconds : {1, 30, 60, 120, 300, 3600, 7200})
        EXPECT_EQ(Lobby::parseDuration(Lobby::formatDuration(seconds)), seconds) << seconds;
}

TEST_F(LobbyTest, TheMapSelectorSignalsEachShownMapAndStepsWithinItsList)
{
    // A member's lobby asks for no maps, so the selector's list holds just what the test puts in
    // it.
    const auto lobby = Lobby::open("Bob's game", 41, false);
    ASSERT_TRUE(lobby);
    MapSelector& selector = *lobby->mapSelector;
    int changes = 0;
    selector.mapChanged.connect([&] { ++changes; });

    // An empty list: nothing changes.
    selector.mapName->text = "before";
    // Turned on by hand so that the check below can tell "left alone" from "switched off":
    // showMap() must return before it touches the buttons when the list is empty.
    selector.next->setEnabled(true);
    selector.showMap();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(selector.mapName->text, "before");
    EXPECT_TRUE(enabled(selector.next));

    // One map: shown once, both buttons off.
    selector.maps = {offeredMaps()[1]};
    // The list and the index are plain fields, so setting them shows nothing until showMap() is
    // called, and that call is what signals the change.
    selector.currentIndex = 0;
    selector.showMap();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(selector.mapName->text, "duel");
    EXPECT_FALSE(enabled(selector.next));
    EXPECT_FALSE(enabled(selector.previous));

    // Three maps: "previous" on the first and "next" on the last change nothing.
    selector.maps = offeredMaps();
    selector.currentIndex = 0;
    selector.showMap();
    EXPECT_EQ(changes, 2);
    selector.onCommand(WindowCommandType::click, "previous");
    EXPECT_EQ(changes, 2);
    // Two steps from index 0 reach index 2 and signal twice, taking the count from 2 to 4. The
    // further "next" below finds no map and leaves both as they are.
    selector.onCommand(WindowCommandType::click, "next");
    selector.onCommand(WindowCommandType::click, "next");
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(selector.mapName->text, "square");
    EXPECT_FALSE(enabled(selector.next));
    EXPECT_TRUE(enabled(selector.previous));
    selector.onCommand(WindowCommandType::click, "next");
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(selector.currentIndex, 2);
}

TEST_F(LobbyTest, ASlotMakesItsNameBoldOnTheSharedFontAndAddsWhatItHas)
{
    const auto font = std::make_shared<Font>();
    // A control the slot knows nothing about. It shares only the Font, so its turning bold proves
    // that the slot changes the shared object and doesn't make a copy.
    auto shared = std::make_shared<TextControl>();
    shared->font = font;
    LobbySlot named;
    named.playername = std::make_shared<TextControl>();
    named.playername->font = font;
    named.team = std::make_shared<TextControl>();
    named.leader = std::make_shared<Window>();
    // The slot is built by hand and not restored from a definition, so the test makes the call
    // that adds the parts as children, in the order name, team, leader.
    ASSERT_TRUE(named.onRestored());
    EXPECT_TRUE(shared->font->bold) << "the font object itself turns bold";
    EXPECT_THAT(std::vector<std::shared_ptr<Window>>(named.getChildren().begin(), named.getChildren().end()),
        ElementsAre(named.playername, named.team, named.leader));

    // A slot without a name control must still restore: there is no font to turn bold, and the
    // other two parts are added as usual.
    LobbySlot nameless;
    nameless.team = std::make_shared<TextControl>();
    nameless.leader = std::make_shared<Window>();
    ASSERT_TRUE(nameless.onRestored());
    EXPECT_THAT(std::vector<std::shared_ptr<Window>>(nameless.getChildren().begin(), nameless.getChildren().end()),
        ElementsAre(nameless.team, nameless.leader));

    // The shipped rows: every name bold, every marker hidden until a push names the leader.
    const auto lobby = Lobby::open("Bob's game", 41, false);
    ASSERT_TRUE(lobby);
    for (const auto& slot : lobby->slots) {
        EXPECT_TRUE(slot->playername->font->bold) << slot->name;
        EXPECT_FALSE(slot->leader->show) << slot->name;
        EXPECT_EQ(slot->playername->text, "");
    }
}
