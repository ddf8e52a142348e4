/*
 * Checks the path from the GameLogger through the ChatLogSink to the LogControl named chatlog,
 * which is looked up in the WindowManager's tree. It covers the colours by kind, what happens when
 * the logger is off or no log can be found, and text that must pass unchanged. Playback events are
 * applied to a HexState to show that their messages take the same path. The logger, the window
 * manager, the player names and the session are singletons, so TearDown resets them for the next
 * test.
 */
#include "support/PlatformGuard.h"
#include "ui/ChatLogSink.h"
#include "ui/LogControl.h"
#include "ui/WindowManager.h"
#include "world/HexState.h"
#include "world/PlaybackMessage.h"
#include "world/PlaybackPromotion.h"
#include "world/PlaybackSetOwner.h"
#include "world/Unit.h"
#include "world/services/ClientSession.h"
#include "world/services/GameLogger.h"
#include "world/services/PlayerNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

using ::testing::IsEmpty;

const Vector3i red{255, 0, 0};
const Vector3i white{255, 255, 255};
const Vector3i green{0, 255, 0};

// The game logger writing through the client's sink into a "chatlog" log deep in the window
// manager's tree; the tree, the logger and the names are put back afterwards.
class GameLoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel->name = "hud";
        log->name = "chatlog";
        panel->addChild(false, log);
        WindowManager::instance()->addWindow(false, panel, WindowScope::session());
        GameLogger::instance()->setSink(std::make_shared<ChatLogSink>());
        GameLogger::instance()->enabled = true;
    }
    void TearDown() override
    {
        GameLogger::instance()->setSink(nullptr);
        GameLogger::instance()->enabled = true;
        panel->markRemoved();
        WindowManager::instance()->update(0.0f);
        PlayerNames::instance()->clear();
        *ClientSession::instance() = ClientSession();
    }

    // The log's lines, oldest first.
    std::vector<std::string> texts() const
    {
        // The log keeps its newest line first, so it is walked backwards.
        std::vector<std::string> out;
        for (auto line = log->lines.rbegin(); line != log->lines.rend(); ++line)
            out.push_back(line->text);
        return out;
    }
    std::vector<Vector3i> colours() const
    {
        std::vector<Vector3i> out;
        for (auto line = log->lines.rbegin(); line != log->lines.rend(); ++line)
            out.push_back(line->color);
        return out;
    }

    test::PlatformGuard guard;
    std::shared_ptr<Window> panel = std::make_shared<Window>();
    std::shared_ptr<LogControl> log = std::make_shared<LogControl>();
    GameLogger& logger = *GameLogger::instance();
};

TEST_F(GameLoggerTest, LinesTakeTheColourOfTheirKindAndClearEmptiesTheLog)
{
    logger.log("plain");
    // Kinds 0 and 1 are red, 2 is white and 3 is green; 4 and -1, outside that range, come out
    // white.
    for (int kind : {0, 1, 2, 3, 4, -1})
        logger.logEvent(kind, "kind " + std::to_string(kind));
    EXPECT_EQ(texts(), (std::vector<std::string>{"plain", "kind 0", "kind 1", "kind 2", "kind 3", "kind 4", "kind -1"}));
    EXPECT_EQ(colours(), (std::vector<Vector3i>{red, red, red, white, green, white, white}));

    logger.clear();
    EXPECT_THAT(log->lines, IsEmpty());

    // Clearing is not logging: it happens while the log is off too.
    logger.log("again");
    logger.enabled = false;
    logger.clear();
    EXPECT_THAT(log->lines, IsEmpty());
}

TEST_F(GameLoggerTest, WhileOffOrWithoutTheLogWindowLinesAreDroppedWithoutATrace)
{
    // Compared again later: the debug output must stay as it is, which shows that a dropped line
    // leaves no trace.
    std::string before = guard.debugOutput().text();
    logger.enabled = false;
    logger.log("off");
    logger.logEvent(3, "off");
    EXPECT_THAT(log->lines, IsEmpty());
    logger.enabled = true;

    // A "chatlog" of another class counts as none, even with a log of that name after it.
    auto impostor = std::make_shared<Window>();
    impostor->name = "chatlog";
    WindowManager::instance()->addWindow(true, impostor, WindowScope::session());
    std::shared_ptr<LogControl> found;
    // The search settles on the first window of that name and then checks its class, so it does
    // not go on to the real log.
    EXPECT_FALSE(findLogControl(*WindowManager::instance(), "chatlog", found));
    logger.log("nowhere");
    logger.clear();
    EXPECT_EQ(guard.debugOutput().text(), before);
    impostor->markRemoved();
    WindowManager::instance()->update(0.0f);

    // The test still holds the panel and the log, so the lines can be checked after the manager
    // has let go of them.
    panel->markRemoved();
    WindowManager::instance()->update(0.0f);
    // Taken anew so that output from removing the windows does not count.
    before = guard.debugOutput().text();
    EXPECT_FALSE(findLogControl(*WindowManager::instance(), "chatlog", found));
    logger.logEvent(1, "nowhere");
    logger.clear();
    EXPECT_THAT(log->lines, IsEmpty());
    EXPECT_EQ(guard.debugOutput().text(), before);

    // Without a sink at all, as before start-up.
    logger.setSink(nullptr);
    logger.log("no sink");
    logger.clear();
}

TEST_F(GameLoggerTest, OutsideTextArrivesVerbatimAndWhole)
{
    const std::string hostile = "%s%n%x";
    logger.log("you were eliminated by " + hostile);
    logger.logEvent(1, hostile + " surrendered");
    // The four bytes replace four of the 20000, at 10238 to 10241, so the length stays and the
    // added "end" makes it 20003.
    std::string longLine(20000, 'x');
    longLine.replace(10238, 4, "\xF0\x9F\x98\x80"); // a four-byte character across the old 10240-byte edge
    longLine += "end";
    logger.log(longLine);
    ASSERT_EQ(log->lines.size(), 3u);
    EXPECT_EQ(texts()[0], "you were eliminated by %s%n%x");
    EXPECT_EQ(texts()[1], "%s%n%x surrendered");
    EXPECT_EQ(texts()[2].size(), 20003u);
    EXPECT_EQ(texts()[2], longLine);
}

TEST_F(GameLoggerTest, PlaybackEventsReachTheLogInRed)
{
    ClientSession::instance()->viewedPlayerId = 1;
    // The percent signs in the name would come out changed if it were used as a format string on
    // the way.
    PlayerNames::instance()->setName(5, "%s%n%x", 0);
    HexState state;
    auto mine = std::make_shared<Unit>();
    mine->id = 9;
    mine->playerId = 1;
    mine->fullName = "Gold Mine";
    state.units.push_back(mine);

    EXPECT_TRUE(PlaybackPromotion(0, 5u, 12).apply(state));
    // Player 1 is the viewed player and owns unit 9, so the message says "your Gold Mine".
    EXPECT_TRUE(PlaybackSetOwner(0, 9, 5).apply(state));
    // ?player=5 in the text is replaced by the name stored for player 5.
    EXPECT_TRUE(PlaybackMessage(0, 0, "?player=5 holds the bridge", "", 0).apply(state));
    EXPECT_EQ(texts(), (std::vector<std::string>{"%s%n%x has been promoted to the rank of Captain!",
                           "%s%n%x captured your Gold Mine", "%s%n%x holds the bridge"}));
    EXPECT_EQ(colours(), (std::vector<Vector3i>{red, red, red}));
}

} // namespace
} // namespace vx
