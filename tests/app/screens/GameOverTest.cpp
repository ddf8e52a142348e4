// The game-over window restored from the shipped "ui/main/gameOver": the results table, the one
// banner and sound of the viewed player, the cause texts, and "exit" hiding the window so that a
// later game over shows it again.
#include "app/AppWindowsTest.h"
#include "app/screens/GameOver.h"
#include "audio/SoundManager.h"
#include "brask/io/PersistableFactory.h"
#include "ui/ColumnDef.h"
#include "ui/Font.h"
#include "ui/ListView.h"
#include "ui/TextControl.h"
#include "ui/WindowCommandType.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/services/ClientSession.h"
#include "world/services/PlayerNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace vx;
using namespace vx::test;

namespace {

// Keeps one restored window in the window manager for each test. Results are fed in through
// fillResults with hand-made states, so no game has to be played; the viewed player is set in the
// client session before the fill, which picks the banner and the sound by it.
class GameOverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(windows.start());
        windows.data.copyBundled("sounds");
        ASSERT_TRUE(SoundManager::instance()->initDevice());
        PlayerNames::instance()->setName(ann, "Ann", 3);
        PlayerNames::instance()->setName(bob, "Bob", 2);
        PlayerNames::instance()->setName(cid, "Cid", 1);
        ASSERT_TRUE(PersistableFactory::instance()->restore("ui/main/gameOver", window)) << windows.trace();
        ASSERT_TRUE(window && window->victory && window->defeat && window->playerList && window->endCause &&
                    window->winCause);
        // As a window of the manager it gets a parent and a place on the screen, which the layout
        // and exit tests read. Settling lets the events posted so far run before a test looks at
        // the banners.
        WindowManager::instance()->addWindow(true, window, WindowScope::session());
        windows.settle();
    }
    void TearDown() override
    {
        // The sound manager and the client session outlive the fixture: a sound still playing
        // would spoil the next test's count, and a viewed player left set would decide its banner.
        stopAllSounds();
        ClientSession::instance()->viewedPlayerId = 0;
    }

    static void stopAllSounds()
    {
        // The ids are collected first, so that the list of playing sounds is not walked while
        // sounds are being stopped.
        std::vector<uint32_t> ids;
        for (const auto& sound : SoundManager::instance()->playing())
            ids.push_back(sound.id);
        for (const uint32_t id : ids)
            SoundManager::instance()->stopSound(id);
        SoundManager::instance()->update();
    }

    // The gold goes into goldEarned, the amount the table shows, and the kills are recorded one by
    // one because the player counts them through recordKill.
    static Player player(uint32_t id, int32_t team, int32_t points, uint32_t gold, int kills)
    {
        Player p;
        p.id = id;
        p.team = team;
        p.victoryPoints = points;
        p.goldEarned = gold;
        for (int i = 0; i < kills; ++i)
            p.recordKill("infantry");
        return p;
    }

    // Ann and a computer player on Alpha, Bob on Bravo, Cid on team 9; the given team won.
    HexState finished(int32_t winningTeam)
    {
        HexState state;
        state.players = {player(ann, 0, 12, 340, 3), player(bob, 1, 20, 410, 5), player(Player::firstCpuId, 0, 4, 90, 0),
            player(cid, 9, 0, 0, 1)};
        // The winner is given and not worked out from the points: finished(0) makes Alpha win
        // although Bob leads with 20 points to Ann's 12. A test can thus choose any outcome for
        // the same four players.
        state.outcome.winningTeam = winningTeam;
        state.outcome.endCause = GameOutcome::EndCause::TurnLimit;
        state.outcome.winCause = GameOutcome::WinCause::CoinToss;
        return state;
    }

    // Rows are found by key, which is the player's id, and not by position, so the tests do not
    // depend on the order of the table. A key without a row gives an empty list.
    std::vector<std::string> rowTexts(int key) const
    {
        for (const ListRow& row : window->playerList->getRows()) {
            if (row.key != key)
                continue;
            std::vector<std::string> texts;
            for (const ListCell& cell : row.cells)
                texts.push_back(cell.text);
            return texts;
        }
        return {};
    }

    // The banner states once the "open" and "close" events have run.
    bool victoryShown() const { return window->victory->show && !window->victory->removeOnClose; }
    // The two banners are checked separately, since a fill has to open one and close the other: a
    // test that looked at one alone would miss both showing at once.
    bool defeatShown() const { return window->defeat->show && !window->defeat->removeOnClose; }

    static constexpr uint32_t ann = 101;
    static constexpr uint32_t bob = 202;
    static constexpr uint32_t cid = 303;
    AppWindows windows;
    std::shared_ptr<GameOver> window;
};

TEST_F(GameOverTest, RestoredWithTheVictoryBannerOpenAndTheDefeatBannerClosed)
{
    const std::vector<std::shared_ptr<Window>> expected{window->victory, window->defeat, window->playerList,
        window->endCause, window->winCause};
    // The parts in their order, after the definition's own children (the exit button).
    std::vector<std::shared_ptr<Window>> parts;
    // Filtering the children by the expected parts keeps their order in the window, so the
    // comparison fails for a part that is absent, added twice or out of order, while other
    // children are ignored.
    for (const auto& child : window->getChildren())
        if (std::find(expected.begin(), expected.end(), child) != expected.end())
            parts.push_back(child);
    EXPECT_EQ(parts, expected);
    EXPECT_TRUE(victoryShown());
    EXPECT_FALSE(window->defeat->show);
    EXPECT_TRUE(window->playerList->getRows().empty());
    EXPECT_EQ(window->playerList->columns.size(), 6u);
    std::shared_ptr<Window> exit;
    EXPECT_TRUE(window->findDescendant("exit", exit));
}

// The gold column holds the gold earned during the game, the drawn game's tie-breaker, not the
// gold held at its end: its header says so, in the words the win cause uses, and fits its column.
TEST_F(GameOverTest, TheGoldColumnIsHeadedAsTheGoldEarnedAndEveryHeaderFitsItsColumn)
{
    std::vector<std::string> headers;
    for (const ColumnDef& column : window->playerList->columns) {
        headers.push_back(column.name);
        ASSERT_TRUE(window->playerList->headerFont);
        const Vector2i size = window->playerList->headerFont->measureText(column.name);
        // A font that measured nothing would make any header fit, so the width must be above zero
        // before the upper limit means something.
        EXPECT_GT(size.x, 0) << column.name;
        EXPECT_LE(size.x, column.width) << column.name;
    }
    EXPECT_EQ(headers, (std::vector<std::string>{"Player", "Points", "Gold earned", "Kills", "Team", "Result"}));
    HexState state = finished(0);
    // Replaces the coin toss that finished() sets, so that the win cause speaks of gold as the
    // header does.
    state.outcome.winCause = GameOutcome::WinCause::GoldEarned;
    window->fillResults(state);
    EXPECT_EQ(window->winCause->text, "gold earned (points tied)");
    EXPECT_EQ(rowTexts(ann), (std::vector<std::string>{"Ann", "12", "340", "3", "Alpha", "victory"}))
        << "the column shows each player's gold earned";
}

TEST_F(GameOverTest, EveryPlayerHasARowAndTheViewedWinnerHearsVictoryOnce)
{
    // Bob is on team 1, the winning team, so his view is the winner's. It is set before the fill,
    // which chooses the banner and the sound.
    ClientSession::instance()->viewedPlayerId = bob;
    window->fillResults(finished(1));
    windows.settle();
    ASSERT_EQ(window->playerList->getRows().size(), 4u);
    EXPECT_EQ(rowTexts(ann), (std::vector<std::string>{"Ann", "12", "340", "3", "Alpha", "defeat"}));
    EXPECT_EQ(rowTexts(bob), (std::vector<std::string>{"Bob", "20", "410", "5", "Bravo", "victory"}));
    // The computer player's name is not set in SetUp: its id is the first one for computer
    // players, which gives the name with index 0.
    EXPECT_EQ(rowTexts(static_cast<int>(Player::firstCpuId)),
        (std::vector<std::string>{PlayerNames::cpuName(0), "4", "90", "0", "Alpha", "defeat"}));
    // Team 9 has no name, so its cell is empty, but the player still gets a full row and the
    // result "defeat".
    EXPECT_EQ(rowTexts(cid), (std::vector<std::string>{"Cid", "0", "0", "1", "", "defeat"}));
    EXPECT_TRUE(victoryShown());
    EXPECT_FALSE(defeatShown());
    EXPECT_EQ(window->endCause->text, "turn limit");
    EXPECT_EQ(window->winCause->text, "coin toss (points and gold tied)");

    const auto& playing = SoundManager::instance()->playing();
    // Exactly one sound: the defeat sound must not have started beside the victory one.
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing.front().record.name, "victory");
    EXPECT_EQ(playing.front().record.category, SoundCategory::Unscaled);
    EXPECT_FLOAT_EQ(playing.front().record.volume, 1.0f);
    EXPECT_FALSE(playing.front().record.loop);
}

TEST_F(GameOverTest, LosersAndSpectatorsSeeDefeatAndEachFillReplacesTheTable)
{
    struct Case {
        const char* who;
        uint32_t viewed;
        int32_t winners;
    };
    // A loser, a spectator whose id is no player's, and a winning team nobody is on.
    for (const Case& c : {Case{"loser", ann, 1}, Case{"spectator", 999, 0}, Case{"no winners", ann, 5}}) {
        SCOPED_TRACE(c.who);
        // Without this the sound of the round before could still be playing, and the count of one
        // below would not show what this fill started.
        stopAllSounds();
        ClientSession::instance()->viewedPlayerId = c.viewed;
        window->fillResults(finished(c.winners));
        windows.settle();
        // Still four rows after the second and third fill, not eight or twelve.
        EXPECT_EQ(window->playerList->getRows().size(), 4u);
        EXPECT_FALSE(victoryShown());
        EXPECT_TRUE(defeatShown());
        ASSERT_EQ(SoundManager::instance()->playing().size(), 1u);
        EXPECT_EQ(SoundManager::instance()->playing().front().record.name, "defeat");
    }
    // A state without players: an empty table and defeat.
    window->fillResults(HexState{});
    windows.settle();
    EXPECT_TRUE(window->playerList->getRows().empty());
    EXPECT_TRUE(defeatShown());
}

TEST_F(GameOverTest, CauseTextsFollowTheOutcome)
{
    const std::vector<std::pair<GameOutcome::EndCause, std::string>> ends{
        {GameOutcome::EndCause::VictoryPoints, "victory points"}, {GameOutcome::EndCause::PlayerCount, "player count"},
        {GameOutcome::EndCause::Inactivity, "inactivity"}, {GameOutcome::EndCause::TurnLimit, "turn limit"}};
    const std::vector<std::pair<GameOutcome::WinCause, std::string>> wins{
        {GameOutcome::WinCause::SoleSurvivor, "sole survivor"}, {GameOutcome::WinCause::VictoryPoints, "victory points"},
        {GameOutcome::WinCause::GoldEarned, "gold earned (points tied)"},
        {GameOutcome::WinCause::CoinToss, "coin toss (points and gold tied)"}};
    // Both tables are walked in step, so one fill checks an end cause and a win cause together: i
    // = 1 expects "player count" beside "victory points".
    for (size_t i = 0; i < 4; ++i) {
        HexState state = finished(0);
        state.outcome.endCause = ends[i].first;
        state.outcome.winCause = wins[i].first;
        window->fillResults(state);
        EXPECT_EQ(window->endCause->text, ends[i].second);
        EXPECT_EQ(window->winCause->text, wins[i].second);
        // The tie-breaks' longer words still fit their line.
        ASSERT_TRUE(window->winCause->getFont());
        EXPECT_LE(window->winCause->getFont()->measureText(wins[i].second).x, window->winCause->size.x) << wins[i].second;
    }
    // Values outside the listed causes, one above and one below, give an empty text.
    EXPECT_EQ(GameOver::endCauseText(static_cast<GameOutcome::EndCause>(7)), "");
    EXPECT_EQ(GameOver::winCauseText(static_cast<GameOutcome::WinCause>(-1)), "");
}

TEST_F(GameOverTest, EachCauseStandsAfterItsLabelOnItsOwnLine)
{
    // Both causes can read "victory points": the labels tell which is which.
    HexState state = finished(0);
    state.outcome.endCause = GameOutcome::EndCause::VictoryPoints;
    state.outcome.winCause = GameOutcome::WinCause::VictoryPoints;
    window->fillResults(state);
    windows.settle();
    struct Line {
        const char* label;
        const char* text;
        std::shared_ptr<TextControl> cause;
    };
    // The rectangles are absolute, so the window, the labels and the causes can be compared
    // directly.
    const platform::Rect& whole = window->absoluteRect;
    // Starts at the window's top, so the first line is checked to lie inside the window and the
    // second to lie below the first. Edges may touch: a line that begins exactly where the one
    // before ends passes.
    int lastBottom = whole.top;
    for (const Line& line : {Line{"endCauseLabel", "Game ended by:", window->endCause},
             Line{"winCauseLabel", "Winner decided by:", window->winCause}}) {
        SCOPED_TRACE(line.label);
        std::shared_ptr<Window> found;
        ASSERT_TRUE(window->findDescendant(line.label, found));
        const auto label = std::dynamic_pointer_cast<TextControl>(found);
        ASSERT_TRUE(label && label->isShownInTree());
        EXPECT_EQ(label->text, line.text);
        EXPECT_EQ(line.cause->text, "victory points");
        const platform::Rect& l = label->absoluteRect;
        const platform::Rect& c = line.cause->absoluteRect;
        // Equal tops and bottoms put the label and its cause on one line.
        EXPECT_EQ(l.top, c.top);
        EXPECT_EQ(l.bottom, c.bottom);
        EXPECT_LE(l.right, c.left) << "the label comes first, clear of the cause";
        EXPECT_GE(l.left, whole.left);
        EXPECT_LE(c.right, whole.right);
        EXPECT_GE(l.top, lastBottom) << "below the line before";
        lastBottom = l.bottom;
    }
}

TEST_F(GameOverTest, ExitHidesTheWindowWhichTheNextGameOverShowsAgain)
{
    // Ann's team wins the first game and loses the second, so the defeat seen at the end can only
    // come from the second fill.
    ClientSession::instance()->viewedPlayerId = ann;
    window->fillResults(finished(0));
    window->onCommand(WindowCommandType::click, "exit");
    windows.settle();
    // Hidden but not removed: the window keeps its parent, the root, and can be shown again
    // without being restored anew.
    EXPECT_FALSE(window->show);
    EXPECT_FALSE(window->removed);
    EXPECT_EQ(window->getParent(), WindowManager::instance()->root().get());

    // The root screen shows it again at the next game over, filled anew.
    window->setShown(true, false);
    // The fill comes after the window is shown again, and has to turn both the banner and Ann's
    // row from victory to defeat.
    window->fillResults(finished(1));
    windows.settle();
    EXPECT_TRUE(window->show);
    EXPECT_TRUE(defeatShown());
    EXPECT_EQ(rowTexts(ann).back(), "defeat");
}

} // namespace
