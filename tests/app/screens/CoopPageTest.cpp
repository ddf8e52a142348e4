// The co-operative missions page ("ui/coop/coop") held by the online play page, in the running
// client on the screen bench against the loopback game server: its rows, costs, medals and tick
// boxes, the ticks kept in the settings and sent with a co-op match search, the detail, the high
// scores and a private co-operative game whose launch closes the page.
#include "CoopPages.h"
#include "app/screens/CreateLobbyDlg.h"
#include "app/screens/Lobby.h"
#include "app/screens/MissionStatus.h"
#include "brask/Registry.h"
#include "platform/FileSettingsStore.h"
#include "platform/Platform.h"
#include "support/TempDir.h"
#include "ui/BrowserDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The helpers look at the page from three sides: the rows it holds, the coop lists its searches
// sent and the missions kept in the settings. A test scripts the server's missions first and then
// opens the online play page, because that opening triggers the first "GetCoopMissions" and
// openOnlinePage waits until the page holds as many rows as the script.
class CoopPageTest : public CoopPagesBench<::testing::Test> {
protected:
    // Takes the numbers from the rows themselves, in the order the list walks them, so comparing
    // with ElementsAre checks the sorting as well as the content.
    std::vector<int> rowNumbers(const CoopDlg& coop) const
    {
        std::vector<int> out;
        for (const auto& [number, row] : coop.coopList->rows)
            out.push_back(row->missionNumber);
        return out;
    }
    // The numbers of the coop lists that "BattleMatchReq" bodies carried, one text a request.
    std::vector<std::string> coopRequests()
    {
        // A malformed request ends the walk at once and the result becomes one text that names the
        // problem, which then shows in the failed comparison. A good request gives its numbers
        // joined by spaces, so 2 and 6 become "2 6".
        std::vector<std::string> out;
        for (const GameRequest& request : bench.server()->requestsOf("BattleMatchReq")) {
            std::string numbers;
            const XmlNode* coop = request.member(0, "coop");
            int count = 0;
            if (!coop || !coop->size(count))
                return {"no coop"};
            for (int k = 0; k < count; ++k) {
                int value = 0;
                const XmlNode* element = coop->at(k);
                if (!element || !element->getInt(value))
                    return {"not an int"};
                numbers += (k > 0 ? " " : "") + std::to_string(value);
            }
            bool flag = true;
            // A co-op search must carry these five flags as explicit false values: a missing
            // member, one that is no boolean and one that is true all end in the "set" text.
            for (const char* name : {"payToPlay", "random2v2sealed", "_1v1sealed", "_1v1constructed", "ffa4"}) {
                const XmlNode* node = request.member(0, name);
                if (!node || !node->getBool(flag) || flag)
                    return {std::string(name) + " set"};
            }
            out.push_back(numbers);
        }
        return out;
    }
    // The window stands in front of the co-op page, where the player's clicks reach it first.
    static bool inFrontOfThePage(const std::shared_ptr<Window>& window)
    {
        const auto& children = WindowManager::instance()->root()->getChildren();
        const auto at = [&](const auto& wanted) {
            return std::find_if(children.begin(), children.end(), wanted) ;
        };
        const auto page = at([](const std::shared_ptr<Window>& w) { return std::dynamic_pointer_cast<CoopDlg>(w) != nullptr; });
        const auto it = at([&](const std::shared_ptr<Window>& w) { return w == window; });
        // Only direct children of the root are searched, and a later child counts as nearer to the
        // player. If either window is missing the answer is false, since a distance to the end
        // would mean nothing.
        return page != children.end() && it != children.end() && std::distance(page, it) > 0;
    }
    // Uses EXPECT because ASSERT cannot stand in a function that returns a value; a failed read is
    // recorded and the list is returned as it was left.
    std::vector<int> stored()
    {
        std::vector<int> numbers;
        EXPECT_TRUE(Registry::instance()->getCoopMissions(numbers));
        return numbers;
    }
};

} // namespace

TEST_F(CoopPageTest, RowsAreSortedWithMedalCostAndATickBoxOnlyWhenPlayable)
{
    // Level 1 shows as silver and level 2 as gold; a mission without an entry has no medal. The
    // records are filled before the page opens, so its first rows already depend on them.
    SessionRecords::instance()->stats.coopLevels = {{5, 1}, {9, 2}};
    SessionRecords::instance()->stats.coopsUnlocked = {7};
    const std::string prize = wire::st({{"packs", wire::i(2)}, {"points", wire::i(300)}});
    // Sent out of order on purpose of the check below: sorted rows can then only come from the
    // client. The fields are number, point cost, pack cost, playable and prize.
    script({{7, 100, 2, true, prize}, {2, 0, 3, false}, {5, 0, 0, true}, {9, 100, 2, true}});
    const auto page = openOnlinePage();
    ASSERT_TRUE(page);
    EXPECT_EQ(bench.server()->requestsOf("GetCoopMissions").size(), 1u) << "asked once, when the page was restored";
    const auto coop = openCoopPage(*page);
    ASSERT_TRUE(coop);

    EXPECT_THAT(rowNumbers(*coop), ElementsAre(2, 5, 7, 9));
    using Medal = std::shared_ptr<WindowVisual> MissionStatus::*;
    // The medal is a pointer to a member of MissionStatus, so the table can name it before a row
    // is at hand. It is resolved on the row's own status, which compares each row with its own
    // visual.
    struct Row {
        int number;
        const char* cost;
        bool tickBox;
        Medal medal;
    };
    // Mission 2 costs no points, so only its packs are written; 5 costs nothing and reads "free";
    // 7 is unlocked, which replaces its price; 9 shows both parts. Only the unplayable mission 2
    // lacks a tick box.
    const std::vector<Row> expected = {{2, "3pks", false, &MissionStatus::noneVisual},
        {5, "free", true, &MissionStatus::silver}, {7, "unlocked", true, &MissionStatus::noneVisual},
        {9, "100pts, 2pks", true, &MissionStatus::gold}};
    // Counting starts at 1 because the first row lies one row height down: mission 2 at one
    // height, mission 9 at four.
    int k = 1;
    for (const Row& want : expected) {
        SCOPED_TRACE(want.number);
        const auto& row = *coop->coopList->rows.at(want.number);
        EXPECT_EQ(row.position.y, row.size.y * k++);
        EXPECT_EQ(row.number->text, std::to_string(want.number));
        EXPECT_EQ(row.title->text, "Mission " + std::to_string(want.number));
        EXPECT_EQ(row.difficulty->text, "Hard");
        EXPECT_EQ(row.players->text, "2");
        EXPECT_EQ(row.cost->text, want.cost);
        EXPECT_EQ(row.checkBox->show, want.tickBox);
        EXPECT_EQ(row.status->visual, (*row.status).*want.medal);
        EXPECT_FALSE(row.highlight->show);
    }
    // The free mission starts ticked.
    EXPECT_THAT(coop->getSelectedMissions(), ElementsAre(5));

    // A statistics change turns a medal without a reply.
    SessionRecords::instance()->stats.coopLevels[7] = 2;
    // The test changed the record directly, so it emits the signal itself to make the page read
    // the record again. Mission 7 goes from no medal to gold.
    SessionRecords::instance()->statsChanged.emit();
    bench.step(30);
    EXPECT_EQ(coop->coopList->rows.at(7)->status->visual, coop->coopList->rows.at(7)->status->gold);
    EXPECT_THAT(coop->getSelectedMissions(), ElementsAre(5));

    // The detail of the pressed row: its cost even when unlocked, the prizes on one line.
    ASSERT_TRUE(bench.click("coop/coopList/mission7"));
    bench.step(10);
    EXPECT_TRUE(coop->coopList->rows.at(7)->highlight->show);
    EXPECT_EQ(coop->coopList->selectedNumber, 7);
    EXPECT_EQ(bench.text("coop/coopDetail/title"), "Mission 7");
    EXPECT_EQ(bench.text("coop/coopDetail/description"), "Hold the line");
    EXPECT_EQ(bench.text("coop/coopDetail/difficulty"), "Hard");
    EXPECT_EQ(bench.text("coop/coopDetail/cost"), "100pts, 2pks");
    EXPECT_EQ(bench.text("coop/coopDetail/prizes"), "2 Packs, 300 Points");
    // The bench sends 20 plus the mission's number as silver turns and 10 plus it as gold turns,
    // so mission 7 must show 27 and 17.
    EXPECT_EQ(bench.text("coop/coopDetail/silverTurns"), "27");
    EXPECT_EQ(bench.text("coop/coopDetail/goldTurns"), "17");
    ASSERT_TRUE(bench.click("coop/coopList/mission9"));
    bench.step(10);
    EXPECT_FALSE(coop->coopList->rows.at(7)->highlight->show);
    EXPECT_TRUE(coop->coopList->rows.at(9)->highlight->show);
    // Mission 9 was sent without a prize, so the empty text shows that the prizes of mission 7
    // were cleared and not left standing.
    EXPECT_EQ(bench.text("coop/coopDetail/prizes"), "");
    // A number the reply did not hold changes nothing.
    coop->onMissionSelected(4);
    EXPECT_EQ(bench.text("coop/coopDetail/title"), "Mission 9");
}

TEST_F(CoopPageTest, TicksStartFromTheFreeMissionsOrExactlyTheStoredOnesAndCloseStoresThem)
{
    // An unplayable free mission has no tick box and is never counted as ticked.
    script({{3, 0, 0, true}, {1, 0, 0, false}, {8, 50, 0, true}});
    // No mission list is stored at this point, so the ticks come from the free and playable
    // missions, here only 3: mission 1 is free but unplayable, and 8 has a price.
    auto page = openOnlinePage();
    ASSERT_TRUE(page);
    auto coop = openCoopPage(*page);
    ASSERT_TRUE(coop);
    EXPECT_THAT(coop->getSelectedMissions(), ElementsAre(3));
    ASSERT_TRUE(bench.click("coop/close"));
    bench.step(30);
    EXPECT_FALSE(bench.isShown("coop/coopList"));
    // Reads the raw setting rather than asking the registry, so the written form is checked too.
    EXPECT_EQ(bench.setting("coopMissions"), "3");

    // Stored 2 and 9, offered 1 (free), 2 and 3: only 2.
    ASSERT_TRUE(Registry::instance()->setCoopMissions({2, 9}));
    script({{1, 0, 0, true}, {2, 40, 1, true}, {3, 0, 1, true}});
    // The page is closed, but its dialog lives on with the online play page and can still ask for
    // a new list.
    ASSERT_TRUE(coop->requestMissions());
    ASSERT_TRUE(requested("GetCoopMissions", 2));
    // Row 2 exists only in the second script, so it tells that the new reply was handled. The
    // number of rows could not tell, as both scripts offer three.
    ASSERT_TRUE(bench.stepUntil([&] { return coop->coopList->rows.contains(2); }));
    bench.step(30);
    // A stored list replaces the free default entirely: mission 1 is free but not stored, and 9 is
    // stored but not offered, so neither is ticked.
    EXPECT_THAT(coop->getSelectedMissions(), ElementsAre(2));
    coop = openCoopPage(*page);
    // The rows were rebuilt while the page was closed: opened again, it holds the last reply's
    // rows alone, none of the earlier ones left behind under the same names.
    EXPECT_FALSE(bench.find("coop/coopList/mission8"));
    // Mission 3 is in both scripts, so only a count can tell a left-over row from the new one.
    EXPECT_EQ(coop->coopList->findAllByName("mission3").size(), 1u);
    // The player ticks 3 and unticks 2 by their boxes.
    ASSERT_TRUE(bench.click("coop/coopList/mission3/checkBox"));
    ASSERT_TRUE(bench.click("coop/coopList/mission2/checkBox"));
    EXPECT_THAT(coop->getSelectedMissions(), ElementsAre(3));
    // A statistics push before "close" starts the ticks again from the stored value, and empties
    // the detail.
    ASSERT_TRUE(bench.click("coop/coopList/mission3"));
    bench.step(3);
    EXPECT_EQ(bench.text("coop/coopDetail/title"), "Mission 3");
    SessionRecords::instance()->statsChanged.emit();
    bench.step(30);
    EXPECT_THAT(coop->getSelectedMissions(), ElementsAre(2));
    EXPECT_EQ(bench.text("coop/coopDetail/title"), "");
    // Joins the tick on 2 that came back from the settings, so closing stores both.
    ASSERT_TRUE(bench.click("coop/coopList/mission1/checkBox"));
    ASSERT_TRUE(bench.click("coop/close"));
    bench.step(30);
    EXPECT_THAT(stored(), ElementsAre(1, 2));

    // An empty stored list unticks the free missions too.
    ASSERT_TRUE(Registry::instance()->setCoopMissions({}));
    SessionRecords::instance()->statsChanged.emit();
    bench.step(30);
    // Mission 1 is free and playable and would be ticked if nothing were stored, so this also
    // shows that an empty list and a missing one are told apart.
    EXPECT_THAT(coop->getSelectedMissions(), IsEmpty());
}

TEST_F(CoopPageTest, CoopButtonSendsTheTickedMissionsAndNothingWhenNoneIsTicked)
{
    script({{4, 0, 0, false}, {6, 10, 0, true}, {2, 10, 0, true}});
    const auto page = openOnlinePage();
    ASSERT_TRUE(page);
    // The ticks are kept by the dialog whether or not its page is open; this test never opens it.
    const auto coop = page->coopDialog();
    // Only the unplayable free mission would be ticked: nothing to search for.
    ASSERT_TRUE(bench.click(std::string(selection) + "coopBtn"));
    // The steps give a wrongly sent request time to arrive before its absence is checked.
    bench.step(10);
    EXPECT_TRUE(bench.server()->requestsOf("BattleMatchReq").empty());
    EXPECT_FALSE(page->isSearchActive());
    EXPECT_TRUE(bench.isShown(std::string(selection) + "coopBtn"));

    // Mission 4 is unplayable and drops out, and the rest leave in number order, so 6, 2, 4 is
    // sent as "2 6".
    coop->coopList->setSelectedMissions({6, 2, 4});
    // Set before the click, because the server answers on its own thread. Without an answer the
    // search stays open while the buttons are checked.
    holdRequest = true;
    ASSERT_TRUE(bench.click(std::string(selection) + "coopBtn"));
    ASSERT_TRUE(requested("BattleMatchReq"));
    EXPECT_THAT(coopRequests(), ElementsAre("2 6"));
    EXPECT_TRUE(page->isSearchActive());
    EXPECT_TRUE(bench.isShown("playOnline/battleMatchSearch/cancelSearch"));
    EXPECT_FALSE(bench.isShown(std::string(selection) + "coopBtn"));
}

TEST_F(CoopPageTest, AFaultReplyIsTracedAndLeavesTheRowsAsTheyWere)
{
    script({{1, 0, 0, true}, {2, 5, 0, true}});
    const auto page = openOnlinePage();
    ASSERT_TRUE(page);
    const auto coop = page->coopDialog();
    {
        // The server's thread takes this mutex to answer, so the block must release it before the
        // request: held during the wait below, it would keep the reply from ever coming.
        std::lock_guard<std::mutex> lock(mutex);
        missionsFault = true;
    }
    ASSERT_TRUE(coop->requestMissions());
    // The trace carries both the fault's code and its text. Waiting for it also ensures that the
    // failed reply was handled before the rows are compared.
    ASSERT_TRUE(bench.stepUntil([&] { return bench.traced("error receiving coop missions[5]: no coop today"); }));
    EXPECT_THAT(rowNumbers(*coop), ElementsAre(1, 2));
    EXPECT_EQ(coop->missions.size(), 2u);
    EXPECT_THAT(coop->getSelectedMissions(), ElementsAre(1));
}

TEST_F(CoopPageTest, HighScoresOpensTheLeaderboardAboveThePage)
{
    script({{1, 0, 0, true}});
    const auto page = openOnlinePage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(openCoopPage(*page));
    ASSERT_TRUE(bench.click("coop/highScores"));
    bench.step(5);
    const auto dialogs = bench.shown<BrowserDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs.front()->url.ends_with("/coop_leaderboard.php")) << dialogs.front()->url;
    // The player reaches the dialog's own buttons.
    EXPECT_TRUE(inFrontOfThePage(dialogs.front()));
    // The co-op page stays open underneath the leaderboard.
    EXPECT_TRUE(bench.isShown("coop/coopList"));
}

TEST_F(CoopPageTest, APrivateGameLeadsIntoACoopLobbyWhoseLaunchClosesThePage)
{
    script({{1, 0, 0, true}});
    const auto page = openOnlinePage();
    ASSERT_TRUE(page);
    // Both rounds use the same online play page. The launch in the first round closes the co-op
    // page, so the second round also shows that its button can open it again.
    for (const char* button : {"join", "create"}) {
        SCOPED_TRACE(button);
        const bool created = std::string(button) == "create";
        const auto coop = openCoopPage(*page);
        ASSERT_TRUE(coop);
        ASSERT_TRUE(bench.click("coop/privateGame"));
        bench.step(3);
        const auto dialogs = bench.shown<CreateLobbyDlg>();
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs.front()->name, "createCoopLobbyDlg");
        dialogs.front()->gameName->setText("Raid");
        ASSERT_TRUE(bench.click(std::string("createCoopLobbyDlg/") + button));
        ASSERT_TRUE(bench.stepUntil([&] { return !bench.shown<Lobby>().empty(); })) << bench.trace();
        const auto lobby = bench.shown<Lobby>().front();
        EXPECT_EQ(lobby->gameName->text, "Game: Raid");
        EXPECT_EQ(lobby->isLeader, created);
        // The bench answers "CreateLobby" with room 73 and a true isCoop, but "JoinLobby" with the
        // bare room number 74, which says nothing of co-op.
        EXPECT_EQ(lobby->isCoop, created);
        EXPECT_EQ(lobby->chat->roomId(), created ? 73 : 74);
        EXPECT_EQ(lobby->layer, WindowLayer::dialog);
        if (created) {
            // Held: a request's members live in its own parsed document.
            const auto creations = bench.server()->requestsOf("CreateLobby");
            ASSERT_EQ(creations.size(), 1u);
            bool coopAsked = false;
            const XmlNode* flag = creations.front().member(0, "coop");
            // The flag must be present, readable and true; the order matters, as coopAsked holds
            // the sent value only after getBool has run.
            EXPECT_TRUE(flag && flag->getBool(coopAsked) && coopAsked);
        }
        // In front of the page the lobby takes the clicks.
        EXPECT_TRUE(inFrontOfThePage(lobby));
        // Each round launches a game with its own number, 901 when joined and 902 when created.
        bench.server()->pushValue("LaunchLobby", wire::i(created ? 902 : 901));
        ASSERT_TRUE(bench.stepUntil([&] { return bench.shown<Lobby>().empty(); })) << bench.trace();
        bench.step(30);
        EXPECT_FALSE(bench.isShown("coop/coopList"));
        EXPECT_TRUE(bench.shown<CoopDlg>().empty());
    }
}

TEST_F(CoopPageTest, SixtyTickedMissionsAndTheGameTypesSurviveARestartOfTheClient)
{
    TempDir folder;
    // Called once for each run of the client. A new store on the same folder knows only what the
    // files hold, so values found after the restart have come through the disk.
    const auto useSettingsFile = [&] {
        platform::Platform::instance().setSettingsStore(std::make_unique<platform::FileSettingsStore>(folder.path()));
    };
    useSettingsFile();
    std::vector<WireCoopMission> sixty;
    std::vector<int> numbers;
    // Numbers 100 to 159, each at 25 points: none is free, so every tick found later comes from
    // the stored list.
    for (int number = 100; number < 160; ++number) {
        sixty.push_back({number, 25, 0, true});
        numbers.push_back(number);
    }
    script(sixty);
    {
        // The pages are held only inside this block, so the test keeps no pointer to the first
        // client's windows when it restarts.
        const auto page = openOnlinePage();
        ASSERT_TRUE(page);
        const auto coop = openCoopPage(*page);
        ASSERT_TRUE(coop);
        EXPECT_THAT(coop->getSelectedMissions(), IsEmpty()) << "none is free";
        coop->coopList->setSelectedMissions(numbers);
        ASSERT_TRUE(bench.click("coop/close"));
        bench.step(30);
        // The free-to-play game types: the player turns 1v1 sealed (2) and constructed (1) off.
        ASSERT_TRUE(bench.click(std::string(selection) + "configFreeToPlayBtn"));
        bench.step(3);
        ASSERT_TRUE(bench.click("freeToPlayOptions/1v1Sealed"));
        ASSERT_TRUE(bench.click("freeToPlayOptions/1v1Constructed"));
        ASSERT_TRUE(bench.click("freeToPlayOptions/close"));
        bench.step(30);
    }
    // A separate store reads the folder while the first client still runs, so the list must be in
    // the files before any shutdown.
    const auto written = platform::FileSettingsStore(folder.path()).get("coopMissions");
    ASSERT_TRUE(written);
    // Sixty numbers of three digits with one separator between them make 180 + 59 = 239
    // characters, while fifty would make only 199, so a clearly shortened list fails here.
    EXPECT_GE(written->text.size(), 200u);

    ASSERT_TRUE(restartClient()) << bench.failure() << "\n" << bench.trace();
    useSettingsFile();
    const auto page = openOnlinePage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->coopDialog()->getSelectedMissions(), numbers);
    // Switching off types 1 and 2 leaves 0 and 3. The pay-to-play options still have all four, so
    // the two sets are kept apart.
    EXPECT_THAT(page->freeToPlayOptions()->getSelectedGameTypes(), ElementsAre(0, 3));
    EXPECT_THAT(page->payToPlayOptions()->getSelectedGameTypes(), ElementsAre(0, 1, 2, 3));
    ASSERT_TRUE(bench.click(std::string(selection) + "coopBtn"));
    ASSERT_TRUE(requested("BattleMatchReq"));
    const auto searches = bench.server()->requestsOf("BattleMatchReq");
    const XmlNode* coop = searches.front().member(0, "coop");
    int count = 0;
    ASSERT_TRUE(coop && coop->size(count));
    // The restored ticks reach the search although the co-op page was not opened in this run.
    EXPECT_EQ(count, 60);
}
