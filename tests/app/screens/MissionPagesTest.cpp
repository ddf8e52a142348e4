// The training and campaign pages on the screen bench: the mission lists as the server sends them
// (sorted, cut short, empty, repeated, a fault), the medals and the unlock rule as tables, a pick,
// a statistics change, and "PLAY MISSION" starting an offline game on the mission's map.
#include "MissionPages.h"
#include "app/screens/CampaignDlg.h"
#include "app/screens/MissionStatus.h"
#include "app/screens/TrainingDlg.h"
#include "support/MissionDialogs.h"
#include "support/Persistence.h"
#include "ui/WindowCommandType.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

using Numbers = std::vector<int>;

enum class Medal { None, Bronze, Silver, Gold, NoLook, Other };

// Tells the looks apart by pointer, not by colour. The null test must come first: a status without
// a gold look has a null gold, and a null visual would compare equal to it and pass for Gold.
Medal medalOf(const MissionStatus& status)
{
    if (!status.visual)
        return Medal::NoLook;
    if (status.visual == status.noneVisual)
        return Medal::None;
    if (status.visual == status.bronze)
        return Medal::Bronze;
    if (status.visual == status.silver)
        return Medal::Silver;
    if (status.visual == status.gold)
        return Medal::Gold;
    return Medal::Other;
}

// A missing row or a row without a status gives Other, which no expectation asks for, so the
// comparison fails with a message instead of reading past the end of the map.
Medal rowMedal(const TrainingList& list, int number)
{
    const auto row = list.rows.find(number);
    if (row == list.rows.end() || !row->second->status)
        return Medal::Other;
    return medalOf(*row->second->status);
}

} // namespace

TEST_F(MissionPagesTest, AMissionStatusShowsItsRestoredLookUntilCompletedThenTheMedalOfTheLevel)
{
    // The steps of a case run in order on one status, so each starts from the look the step before
    // it left. In the second case level 1 gives silver, and levels 5 and -1 must then leave it
    // there.
    struct Step {
        bool completed;
        int level;
        Medal shown;
    };
    const struct {
        const char* name;
        bool withGold;
        std::vector<Step> steps;
    } cases[] = {
        {"bronze, silver, gold, back to none", true,
            {{true, 0, Medal::Bronze}, {true, 1, Medal::Silver}, {true, 2, Medal::Gold}, {false, 2, Medal::None}}},
        {"another level keeps the medal", true, {{true, 1, Medal::Silver}, {true, 5, Medal::Silver}, {true, -1, Medal::Silver}}},
        {"another level on a new status keeps its own look", true, {{true, 3, Medal::None}}},
        {"no gold: no look at level 2", false, {{true, 0, Medal::Bronze}, {true, 2, Medal::NoLook}}},
    };
    for (const auto& c : cases) {
        // Without gold the field is left out of the definition altogether, so level 2 has no look
        // to show and the case expects a null visual, not the bronze of the step before.
        const std::string gold = c.withGold ? "gold = object WindowColor { color = vec4(0.9, 0.9, 0.9, 1.0); } " : "";
        const auto status = objectFromText<MissionStatus>(
            "object MissionStatus { visual = object WindowColor { color = vec4(0.1, 0.1, 0.1, 1.0); } "
            "bronze = object WindowColor { color = vec4(0.3, 0.3, 0.3, 1.0); } "
            "silver = object WindowColor { color = vec4(0.6, 0.6, 0.6, 1.0); } " + gold + "}");
        ASSERT_TRUE(status) << c.name;
        EXPECT_EQ(medalOf(*status), Medal::None) << c.name;
        // A second restore (a defined reference) keeps the look of a mission not completed.
        status->setStatus(true, 0);
        // Restored while bronze is showing. If bronze were taken as the look for "not completed",
        // the check below would still pass, because medalOf tests noneVisual first, but the {true,
        // 0} steps would then report None instead of Bronze.
        status->onRestored();
        status->setStatus(false, 0);
        EXPECT_EQ(medalOf(*status), Medal::None) << c.name;
        for (const Step& step : c.steps) {
            status->setStatus(step.completed, step.level);
            EXPECT_EQ(medalOf(*status), step.shown) << c.name << ": " << step.completed << " " << step.level;
        }
    }
}

TEST_F(MissionPagesTest, EachOpeningAsksTwiceAndListsTheMissionsSortedWithTheirMedals)
{
    // Level 2 is gold and level 0 bronze; mission 2 has no entry and so no medal. The entry for 9
    // has no mission in the list and must not produce a row.
    SessionRecords::instance()->stats.trainingLevels = {{1, 2}, {3, 0}, {9, 1}};
    script({{3, "Flank"}, {1, "Basics"}, {2, "Armour"}});
    const auto page = addPage<TrainingDlg>();
    ASSERT_TRUE(page && page->trainingList && page->trainingDetail);
    // Adding the page hidden must ask for nothing, or the counts that follow would be off.
    EXPECT_EQ(servedOf("GetTrainingMissions"), 0);
    ASSERT_NO_FATAL_FAILURE(openPage(*page, "GetTrainingMissions", 0, 2));
    EXPECT_EQ(servedOf("GetTrainingMissions"), 2) << "the home screen's call and the page's own";

    const TrainingList& list = *page->trainingList;
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(rowOrder(list), (Numbers{1, 2, 3}));
    // Asserted above zero because with a height of 0 every row would sit at y = 0 and the position
    // check below would prove nothing.
    const int height = list.rows.at(1)->size.y;
    ASSERT_GT(height, 0);
    for (const auto& [number, row] : list.rows) {
        // The place follows from the mission's number: with a height of 40, rows 1, 2 and 3 would
        // sit at y = 40, 80 and 120, leaving one row's height free above the first.
        EXPECT_EQ(row->position, (Vector2i{0, height * number})) << number;
        EXPECT_EQ(row->getParent(), &list);
        EXPECT_EQ(row->missionNumber, number);
    }
    EXPECT_EQ(bench.text("trainingList/mission1/title"), "Basics");
    EXPECT_EQ(bench.text("trainingList/mission3/difficulty"), "Level 3");
    EXPECT_EQ(rowMedal(list, 1), Medal::Gold);
    EXPECT_EQ(rowMedal(list, 2), Medal::None);
    EXPECT_EQ(rowMedal(list, 3), Medal::Bronze);
    for (const auto& [number, row] : list.rows)
        EXPECT_FALSE(row->highlight->show) << "no row is highlighted before a pick";

    // Hidden and shown again: two more calls, the same rows built anew.
    page->setShown(false, true);
    // Counts run on over the whole test: two calls are already served, so this waits until the
    // server has seen four.
    ASSERT_NO_FATAL_FAILURE(openPage(*page, "GetTrainingMissions", 2, 2));
    EXPECT_EQ(servedOf("GetTrainingMissions"), 4);
    EXPECT_EQ(rowOrder(list), (Numbers{1, 2, 3}));
    // The rows map can hold just one entry per number and would hide a leftover window, so the
    // tree itself is searched.
    EXPECT_EQ(page->findAllByName("mission1").size(), 1u) << "the earlier rows have left the tree";

    // Asked, then closed by its own button before the reply: the reply finds the page out of the
    // tree. Brought back as the home screen brings it (removal marks cleared, put back, shown), no
    // row of the list the reply replaced is left.
    Window* home = page->getParent();
    // The parent is fetched while the page is still in the tree, since the check after the close
    // needs the place it was removed from.
    ASSERT_TRUE(home);
    page->onCommand(WindowCommandType::click, "close");
    bench.step(30);
    ASSERT_TRUE(std::ranges::find(home->getChildren(), page) == home->getChildren().end())
        << "a closed page leaves the tree";
    MissionRecord late;
    late.number = 2;
    late.title = "Armour";
    late.mapId = 7301;
    // Handing the record straight to the page plays the late reply without a server call, which is
    // why the next opening still counts from 4.
    page->showMissions({late});
    EXPECT_EQ(rowOrder(list), (Numbers{2}));
    page->resetRemoval();
    WindowManager::instance()->addWindow(false, page, WindowScope::session());
    script({{2, "Armour"}, {4, "Night"}});
    ASSERT_NO_FATAL_FAILURE(openPage(*page, "GetTrainingMissions", 4, 2));
    EXPECT_EQ(rowOrder(list), (Numbers{2, 4}));
    for (const char* name : {"mission1", "mission3"})
        EXPECT_TRUE(page->findAllByName(name).empty()) << name << " stayed from the replaced rows";
    // Mission 2 was in the first list, in the late reply and in the new one, so a row that was not
    // removed at either replacement would show up here as a second match.
    EXPECT_EQ(page->findAllByName("mission2").size(), 1u);
}

TEST_F(MissionPagesTest, RepliesCutShortEmptyRepeatedOrFailedAsTheyArrive)
{
    // Each case gives a reply, the rows that must remain and the trace line, if one is expected.
    // In the first case mission 4 is complete yet left out, because the list ends at mission 3,
    // which has no map id. The order matters: the fault comes last, so its untouched rows 1 and 4
    // are still there for the checks after the loop.
    const struct {
        const char* name;
        std::vector<WireMission> reply;
        bool fault;
        Numbers rows;
        std::string traced;
    } cases[] = {
        {"cut short at an incomplete mission", {{1, "A"}, {2, "B"}, {3, "C", 7301, false}, {4, "D"}}, false, {1, 2}, ""},
        {"a number twice keeps its first row", {{2, "First two"}, {1, "A"}, {2, "Second two"}}, false, {1, 2},
            "mission 2 is listed twice: the later one is left out"},
        {"an empty reply removes every row", {}, false, {}, ""},
        {"a fault leaves the rows", {{5, "E"}}, true, {1, 4},
            "unable to get the training missions: 40 no missions today"},
    };
    const auto page = addPage<TrainingDlg>();
    ASSERT_TRUE(page);
    // The server's counts are never reset between the cases, so the calls already made are added
    // up here: each case opens the page twice with two calls each, which makes 4 after the first
    // case and 16 after the last.
    int asked = 0;
    for (const auto& c : cases) {
        // Rows of an earlier reply to replace.
        script({{4, "Old four"}, {1, "Old one"}});
        ASSERT_NO_FATAL_FAILURE(openPage(*page, "GetTrainingMissions", asked, 2));
        asked += 2;
        // Hidden first, so that the next openPage is a real opening and makes the page ask for
        // itself again.
        page->setShown(false, true);
        script(c.reply, c.fault);
        ASSERT_NO_FATAL_FAILURE(openPage(*page, "GetTrainingMissions", asked, 2));
        asked += 2;
        EXPECT_EQ(rowOrder(*page->trainingList), c.rows) << c.name;
        if (!c.traced.empty()) {
            EXPECT_TRUE(bench.traced(c.traced)) << c.name << "\n" << bench.trace();
        }
        // Counts the row windows among the list's children, because a row dropped from the map
        // could still be left in the tree. The cast passes over children of other types.
        int rowsInTree = 0;
        for (const auto& child : page->trainingList->getChildren())
            rowsInTree += std::dynamic_pointer_cast<TrainingListEntry>(child) ? 1 : 0;
        EXPECT_EQ(rowsInTree, static_cast<int>(c.rows.size())) << c.name;
        page->setShown(false, true);
    }
    EXPECT_EQ(rowOrder(*page->trainingList), (Numbers{1, 4}));
    EXPECT_EQ(bench.text("trainingList/mission2/title"), "") << "gone with the empty reply";
}

TEST_F(MissionPagesTest, APickHighlightsItsRowAloneAndShowsTheMission)
{
    using namespace wire;
    // Only mission 1 has a level, which unlocks mission 2 and leaves mission 3 locked: the picks
    // below rely on both.
    SessionRecords::instance()->stats.trainingLevels = {{1, 0}};
    script({{1, "Basics"}, {2, "Armour", 7302, true, st({{"packs", i(2)}, {"xp", i(150)}, {"custom", s("A medal")}})},
        {3, "Flank"}});
    const auto page = addPage<TrainingDlg>();
    ASSERT_TRUE(page);
    ASSERT_NO_FATAL_FAILURE(openPage(*page, "GetTrainingMissions", 0, 2));
    const TrainingList& list = *page->trainingList;

    ASSERT_TRUE(bench.click("trainingList/mission2")) << bench.trace();
    bench.step(3);
    EXPECT_TRUE(bench.traced("entry pressed"));
    EXPECT_EQ(list.selectedNumber, 2);
    EXPECT_EQ(page->selectedMission.number, 2);
    EXPECT_EQ(page->selectedMission.mapId, 7302);
    EXPECT_EQ(bench.text("trainingDetail/title"), "Armour");
    EXPECT_EQ(bench.text("trainingDetail/description"), "About Armour");
    EXPECT_EQ(bench.text("trainingDetail/difficulty"), "Level 2");
    // One line for each prize, joined by "\r\n" with none after the last.
    EXPECT_EQ(bench.text("trainingDetail/prizes"), "2 Packs\r\n150 Experience\r\nA medal");
    EXPECT_EQ(bench.text("trainingDetail/bronzeTurns"), "ANY");
    // missionValue derives the limits from the number: silver is 10 + 2 = 12 and gold 2 + 5 = 7.
    // Bronze has no limit in the reply.
    EXPECT_EQ(bench.text("trainingDetail/silverTurns"), "12");
    EXPECT_EQ(bench.text("trainingDetail/goldTurns"), "7");
    const auto& play = *page->trainingDetail->playBtn;
    EXPECT_TRUE(play.enabled);
    EXPECT_EQ(play.text, "PLAY MISSION");
    // The caption is held by the button and by its text child, so both are checked, here and after
    // the next pick.
    EXPECT_EQ(play.textChild->text, "PLAY MISSION");
    EXPECT_TRUE(list.rows.at(2)->highlight->show);
    EXPECT_FALSE(list.rows.at(1)->highlight->show);
    EXPECT_FALSE(list.rows.at(3)->highlight->show);

    // Another pick moves the highlight; mission 3 follows 2, which has no medal: locked.
    ASSERT_TRUE(bench.click("trainingList/mission3"));
    bench.step(3);
    EXPECT_FALSE(list.rows.at(2)->highlight->show);
    EXPECT_TRUE(list.rows.at(3)->highlight->show);
    EXPECT_FALSE(play.enabled);
    EXPECT_EQ(play.text, "COMPLETE PREVIOUS TO UNLOCK");
    EXPECT_EQ(play.textChild->text, "COMPLETE PREVIOUS TO UNLOCK");
    // Pressing the picked row again picks it again.
    ASSERT_TRUE(bench.click("trainingList/mission3"));
    bench.step(3);
    EXPECT_TRUE(list.rows.at(3)->highlight->show);
    EXPECT_EQ(bench.text("trainingDetail/title"), "Flank");

    // A number that is not listed changes nothing.
    page->onMissionSelected(8);
    EXPECT_EQ(page->selectedMission.number, 3);
    EXPECT_EQ(bench.text("trainingDetail/title"), "Flank");

    // A reply after the pick clears the detail, though the pick is kept.
    ASSERT_TRUE(bench.click("trainingList/mission1"));
    // Mission 1 needs no earlier one and so is playable. This makes sure the disabled button
    // further down comes from the reply and not from the lock.
    ASSERT_TRUE(play.enabled);
    page->requestMissions();
    // Three calls: two from the opening and this one. The page is already shown, so it adds none
    // of its own.
    ASSERT_NO_FATAL_FAILURE(settle("GetTrainingMissions", 3));
    for (const char* text : {"title", "description", "difficulty", "prizes", "bronzeTurns", "silverTurns", "goldTurns"})
        EXPECT_EQ(bench.text(std::string("trainingDetail/") + text), "") << text;
    EXPECT_FALSE(play.enabled);
    EXPECT_EQ(play.text, "PLAY MISSION") << "the button keeps its caption";
    // The record of the pick outlives the cleared texts, so an empty detail does not mean that no
    // mission is selected.
    EXPECT_EQ(page->selectedMission.number, 1);
}

TEST_F(MissionPagesTest, AMissionIsUnlockedByTheOneBeforeItAlone)
{
    // Numbers up to 1 are open without any record. Above that only an entry for number - 1 counts,
    // whatever its level: {1, 0} opens 2 although it is just bronze, while entries for 1, 2 and 3
    // do not open 5.
    const struct {
        int number;
        std::map<int, int> completion;
        bool unlocked;
    } cases[] = {
        {0, {}, true},
        {1, {}, true},
        {-4, {}, true},
        {2, {}, false},
        {2, {{1, 0}}, true},
        {5, {{4, 2}}, true},
        {5, {{3, 2}}, false},
        {5, {{1, 0}, {2, 0}, {3, 0}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MissionPage::isUnlocked(c.number, c.completion), c.unlocked) << c.number;

    // Through the page: 5 opens with 4 present although 3 is absent.
    SessionRecords::instance()->stats.trainingLevels = {{4, 1}};
    // Mission 4 has a level but is not listed, so 5 opens by the statistics and not by its
    // neighbour in the list. Mission 2 stays locked for want of an entry for 1.
    script({{2, "Two"}, {5, "Five"}});
    const auto page = addPage<TrainingDlg>();
    ASSERT_TRUE(page);
    ASSERT_NO_FATAL_FAILURE(openPage(*page, "GetTrainingMissions", 0, 2));
    for (const auto& [number, unlocked] : {std::pair{2, false}, std::pair{5, true}}) {
        page->onMissionSelected(number);
        EXPECT_EQ(page->trainingDetail->playBtn->enabled, unlocked) << number;
    }
}

TEST_F(MissionPagesTest, AStatisticsChangeRefreshesTheMedalsAlone)
{
    SessionRecords::instance()->stats.trainingLevels = {{1, 0}};
    script({{1, "One"}, {2, "Two"}, {3, "Three"}});
    const auto page = addPage<TrainingDlg>();
    ASSERT_TRUE(page);
    ASSERT_NO_FATAL_FAILURE(openPage(*page, "GetTrainingMissions", 0, 2));
    // Mission 3 is picked while 2 has no entry, so the detail starts out locked and the change
    // below would unlock it if the detail were refreshed too.
    page->onMissionSelected(3);
    ASSERT_FALSE(page->trainingDetail->playBtn->enabled);

    // As the home screen stores a statistics push.
    SessionRecords::instance()->stats.trainingLevels = {{1, 2}, {2, 1}, {3, 7}};
    // Storing the levels tells nobody; the signal is what makes the page look at them. No frame
    // runs before the checks, so the medals must have changed by the time emit returns.
    SessionRecords::instance()->statsChanged.emit();
    const TrainingList& list = *page->trainingList;
    EXPECT_EQ(rowMedal(list, 1), Medal::Gold);
    EXPECT_EQ(rowMedal(list, 2), Medal::Silver);
    EXPECT_EQ(rowMedal(list, 3), Medal::None) << "an unknown level leaves the medal as it was";
    EXPECT_FALSE(page->trainingDetail->playBtn->enabled) << "the detail waits for the next pick";
    EXPECT_EQ(bench.text("trainingDetail/title"), "Three");
    EXPECT_EQ(servedOf("GetTrainingMissions"), 2) << "nothing asked again";
    // The pick reads the levels afresh: mission 2 now has an entry, which unlocks 3.
    page->onMissionSelected(3);
    EXPECT_TRUE(page->trainingDetail->playBtn->enabled);
}

TEST_F(MissionPagesTest, PlayMissionStartsTheTrainingMissionOfflineOnItsMap)
{
    // The mission carries a map id of its own. Maps stay cached for the whole run, so the single
    // GetMap call checked below would not be made if another test had already played this id.
    script({{1, "Basics", playedTraining}});
    const auto page = addPage<TrainingDlg>();
    ASSERT_TRUE(page);
    ASSERT_NO_FATAL_FAILURE(openPage(*page, "GetTrainingMissions", 0, 2));
    ASSERT_TRUE(bench.click("trainingList/mission1"));
    ASSERT_TRUE(bench.click("trainingDetail/playBtn")) << bench.trace();
    EXPECT_EQ(servedOf("GetMap"), 1);
    // The mode, the mission and the map are compared apart: the server needs the mission's number
    // and its map id, and here they differ (1 and 7311), so a mix-up would show.
    const LocalServer& local = *LocalServer::instance();
    EXPECT_EQ(local.mode, LocalServer::modeTraining);
    EXPECT_EQ(local.missionId, 1);
    EXPECT_EQ(local.mapId, playedTraining);
    // The mission's title dialog holds the first turn until the player closes it.
    EXPECT_TRUE(bench.stepUntil([&] { return bench.app().clientState() == ClientState::MissionDialogOpen; }, 400,
        0.1f)) << bench.trace();
    // The wait above comes first to prove that the dialog did open; only then is it closed, and
    // reaching EditDeck shows that the game goes on to the player's turn.
    EXPECT_TRUE(test::stepClosingMissionDialogs(bench,
        [&] { return bench.app().clientState() == ClientState::EditDeck; }, 400, 0.1f)) << bench.trace();
}

TEST_F(MissionPagesTest, TheCampaignPageAsksOncePlaysCampaignMissionsAndCloses)
{
    // The two maps differ on purpose. Read from the training levels, mission 1 would have no medal
    // and mission 2 gold, instead of silver and none. The entry for 1 also unlocks mission 2,
    // which is played further down.
    SessionRecords::instance()->stats.campaignLevels = {{1, 1}};
    SessionRecords::instance()->stats.trainingLevels = {{2, 2}};
    script({{2, "Bridgehead", playedCampaign}, {1, "Landing"}});
    const auto page = addPage<CampaignDlg>();
    ASSERT_TRUE(page && page->trainingList && page->trainingDetail);
    // One call is expected, the one openPage makes itself: unlike the training page, this one does
    // not ask again when it is shown.
    ASSERT_NO_FATAL_FAILURE(openPage(*page, "GetCampaignMissions", 0, 1));
    EXPECT_EQ(servedOf("GetCampaignMissions"), 1);
    EXPECT_EQ(servedOf("GetTrainingMissions"), 0);
    EXPECT_EQ(rowOrder(*page->trainingList), (Numbers{1, 2}));
    EXPECT_EQ(rowMedal(*page->trainingList, 1), Medal::Silver) << "the campaign's map, not training's";
    EXPECT_EQ(rowMedal(*page->trainingList, 2), Medal::None);

    // A fault: one trace line.
    script({}, true);
    // The scripted list is empty as well, but the server answers with the fault before it looks at
    // the list. The rows must therefore stay, where a plain empty reply would remove them.
    page->requestMissions();
    ASSERT_NO_FATAL_FAILURE(settle("GetCampaignMissions", 2));
    EXPECT_TRUE(bench.traced("unable to get the campaign missions: 40 no missions today")) << bench.trace();
    EXPECT_EQ(rowOrder(*page->trainingList), (Numbers{1, 2}));

    // The rows kept through the fault must still work: this pick and the game started from it use
    // the list of the first reply.
    ASSERT_TRUE(bench.click("trainingList/mission2"));
    ASSERT_TRUE(page->trainingDetail->playBtn->enabled);
    ASSERT_TRUE(bench.click("trainingDetail/playBtn"));
    const LocalServer& local = *LocalServer::instance();
    EXPECT_EQ(local.mode, LocalServer::modeCampaign);
    EXPECT_EQ(local.missionId, 2);
    EXPECT_EQ(local.mapId, playedCampaign);
    EXPECT_EQ(servedOf("GetMap"), 1);
    // The mission's title dialog holds the first turn until the player closes it.
    EXPECT_TRUE(bench.stepUntil([&] { return bench.app().clientState() == ClientState::MissionDialogOpen; }, 400,
        0.1f)) << bench.trace();
    EXPECT_TRUE(test::stepClosingMissionDialogs(bench,
        [&] { return bench.app().clientState() == ClientState::EditDeck; }, 400, 0.1f)) << bench.trace();
}

TEST_F(MissionPagesTest, CloseClosesThePageAndItsOtherCommandsGoToTheParent)
{
    // The pages are restored directly and never put on the screen, so the commands can be handed
    // to them without a server call. Each restore fills a pointer of the concrete type, which is
    // then held as a MissionPage.
    for (const bool campaign : {false, true}) {
        std::shared_ptr<MissionPage> page;
        if (campaign) {
            std::shared_ptr<CampaignDlg> restored;
            ASSERT_TRUE(PersistableFactory::instance()->restore(CampaignDlg::definitionName, restored));
            page = restored;
        } else {
            std::shared_ptr<TrainingDlg> restored;
            ASSERT_TRUE(PersistableFactory::instance()->restore(TrainingDlg::definitionName, restored));
            page = restored;
        }
        auto parent = std::make_shared<PassedCommands>();
        // The parent records what reaches it, leaving out the notices of windows shown or hidden,
        // so the exact comparison below sees just the commands passed up.
        parent->addChild(false, page);
        for (const int key : {WindowCommandType::enter, WindowCommandType::escape})
            page->onCommand(key, "close");
        page->onCommand(WindowCommandType::click, "somethingElse");
        EXPECT_EQ(parent->seen, (std::vector<std::pair<int, std::string>>{{WindowCommandType::enter, "close"},
                                    {WindowCommandType::escape, "close"}, {WindowCommandType::click, "somethingElse"}}))
            << campaign;
        // Three commands have gone by and the page is still open: a key on "close" does not close
        // it, nor does a click on another name. It takes the click and the name together.
        EXPECT_FALSE(page->removeOnClose);
        page->onCommand(WindowCommandType::click, "close");
        // Closing only sets the mark here, as no frame runs in this test; the page leaving the
        // tree is checked where it is closed on the bench.
        EXPECT_TRUE(page->removeOnClose) << campaign;
    }
}

namespace {

// A row definition that is no row.
class BrokenRowTest : public MissionPagesTest {
protected:
    // Done in the constructor because SetUp copies extraMembers into the options before it starts
    // the bench; a member added after that would not be in the archive.
    BrokenRowTest()
    {
        // The text is a definition of a plain Window, so it is the wrong type for a row.
        extraMembers.push_back({"definitions/ui/training/trainingListEntry.bp2", "A0\nobject Window\n{\n\tname = \"x\";\n}\n"});
    }
};

} // namespace

TEST_F(BrokenRowTest, ARowThatCannotBeRestoredIsLeftOutAndTraced)
{
    script({{1, "One"}, {2, "Two"}});
    const auto page = addPage<TrainingDlg>();
    ASSERT_TRUE(page);
    ASSERT_NO_FATAL_FAILURE(openPage(*page, "GetTrainingMissions", 0, 2));
    // The reply was handled without a single row, and each mission leaves its own trace line
    // instead of the first failure ending the list.
    EXPECT_TRUE(page->trainingList->rows.empty());
    EXPECT_TRUE(bench.traced("no row for mission 1: ui/training/trainingListEntry cannot be restored")) << bench.trace();
    EXPECT_TRUE(bench.traced("no row for mission 2: ui/training/trainingListEntry cannot be restored"));
    // The missions are still known: a pick shows the detail.
    page->onMissionSelected(2);
    EXPECT_EQ(bench.text("trainingDetail/title"), "Two");
}
