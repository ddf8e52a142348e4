/*
 * Runs GameApp through start-up, input handler registration and the per-frame update, and checks
 * the results from outside. The tests share the fixture's conductor and temporary data directory,
 * so a test can damage a data file before it builds the app and then read the outcome from the
 * return value and the trace. Much of what is checked lives in singletons such as GameFlowState
 * and InputHandlerStack, which outlast a single GameApp. A test that starts the app repeatedly
 * therefore has to reset them between runs.
 */
#include "GameAppFixture.h"

#include "app/ConnectionManager.h"
#include "app/MyGamesAndTournaments.h"
#include "app/game/CameraInputHandler.h"
#include "app/game/EdgeScrollInputHandler.h"
#include "app/game/GameInputHandler.h"
#include "app/game/PickerInputHandler.h"
#include "app/screens/PostcardManager.h"
#include "game/SystemInputHandler.h"
#include "tessera/rpcs/PingRpc.h"
#include "ui/DefinedWindowVisualFactory.h"
#include "ui/WindowManagerInputHandler.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace vx;
using namespace vx::test;
using testing::ElementsAre;

namespace {

class GameAppStartUpTest : public GameAppTest {
protected:
    // Builds a new GameApp on each call and hands back the result of initialize(), so a failed
    // start can be asserted as well as a good one. Data files must be in their intended condition
    // before the call.
    bool start()
    {
        app = std::make_shared<GameApp>(conductor);
        return app->initialize();
    }
    // A file that is already absent is no error here: std::filesystem::remove just returns false.
    void remove(const std::string& file) { std::filesystem::remove(windows.data.path() / file); }
    void overwrite(const std::string& file, const std::string& text)
    {
        // Binary mode keeps the newlines exactly as given on every platform. The stream creates no
        // directories, so the file's folder must already exist.
        std::ofstream(windows.data.path() / file, std::ios::binary | std::ios::trunc) << text;
    }
};

} // namespace

TEST_F(GameAppStartUpTest, LoadsItsDataShowsTheRootScreenOnTheMenuBackgroundAndPingsEveryMinute)
{
    ASSERT_TRUE(start()) << trace();
    ASSERT_NE(GameFlowState::instance()->rootScreen, nullptr);
    EXPECT_TRUE(root().isShownInTree() || root().getParent() != nullptr);
    ASSERT_NE(root().background, nullptr);
    EXPECT_EQ(root().background->name, "menuBackground");
    EXPECT_EQ(root().background->layer, WindowLayer::background);
    ASSERT_NE(app->postcards, nullptr);
    EXPECT_EQ(app->postcards->getParent(), WindowManager::instance()->root().get());
    EXPECT_EQ(state(), ClientState::Start);

    // The unit and window-visual tables serve their definitions.
    std::shared_ptr<Unit> tank;
    EXPECT_TRUE(PersistableFactory::instance()->restore("units/lighttank", tank));
    EXPECT_FALSE(app->windowVisualFactory->visuals.empty());

    // Fatal on a mismatch, because the checks below index the first entry.
    ASSERT_EQ(conductor->periodic.size(), 1u);
    EXPECT_EQ(conductor->periodic[0].interval, GameApp::pingSeconds);
    EXPECT_NE(std::dynamic_pointer_cast<PingRpc>(conductor->periodic[0].call), nullptr);
    EXPECT_EQ(conductor->periodic[0].call->listener, app);
}

TEST_F(GameAppStartUpTest, FailsOnlyWithoutItsTablesOrItsRootScreen)
{
    struct Case {
        const char* file;
        const char* text; // replaces the file; null removes it
        bool starts;
        const char* line;
    };
    const Case cases[] = {
        {"units.txt", nullptr, false, "error loading units table file"},
        {"units.txt", "no tables here\n", false, "error loading units table file"},
        {"definitions/cards.txt", nullptr, false, "error loading window visuals"},
        {"definitions/ui/main/ui.bp2", nullptr, false, "unable to create the root screen from ui/main/ui.bp2"},
        {"definitions/ui/postcardmanager.bp2", nullptr, true, "unable to open ui/postcardmanager.bp2"},
        {"definitions/achievements.bp2", nullptr, true, "achievments not found"},
        {"definitions/achievements.bp2", "A0\nnot an object\n", true, "failed loading achievements"},
    };
    // Every case begins from fresh bundled files. Otherwise the units.txt emptied of tables by the
    // second case would also make the third one fail, and for the wrong reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.text ? " broken" : " missing"));
        std::filesystem::remove_all(windows.data.path() / "definitions");
        windows.data.copyBundled("definitions");
        remove("units.txt");
        windows.data.copyBundled("units.txt");
        if (c.text)
            overwrite(c.file, c.text);
        else
            remove(c.file);
        // The trace keeps lines from earlier cases, so only the increase counts. The first two
        // cases expect the same line: the second finds at least one already there and must add
        // exactly one more.
        const size_t before = tracedCount(c.line);
        EXPECT_EQ(start(), c.starts);
        EXPECT_EQ(tracedCount(c.line), before + 1);
        if (c.starts) {
            // An empty catalogue rather than none.
            ASSERT_NE(AchievementList::catalogue(), nullptr);
        }
        // The root screen and the defined factories are held by singletons, so they are cleared by
        // hand before the next case starts its own app.
        app->releaseConductor();
        GameFlowState::instance()->rootScreen.reset();
        PersistableFactory::instance()->clearDefinedFactories();
    }
}

TEST_F(GameAppStartUpTest, HandlersGoUnderTheFixedOnesAndBelowBase)
{
    app = std::make_shared<GameApp>(conductor);
    ASSERT_TRUE(app->addInputHandlers());
    InputHandlerStack& stack = *InputHandlerStack::instance();
    ASSERT_EQ(stack.fixedHandlers.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<WindowManagerInputHandler>(stack.fixedHandlers[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SystemInputHandler>(stack.fixedHandlers[1]), nullptr);
    // Pushes are queued until the stack's next step.
    EXPECT_EQ(stack.handlers().size(), handlersBefore);
    stack.processPending();
    std::vector<std::string> names;
    // Starts past the handlers that were there before the app added its own, so only the new ones
    // are compared, in stack order.
    for (size_t i = handlersBefore; i < stack.handlers().size(); ++i)
        names.push_back(stack.handlers()[i]->name());
    EXPECT_THAT(names, ElementsAre("GameInputHandler", "PickerInput", "CameraInput", "EdgeScrollInputHandler"));
    // The label's depth takes in the four new handlers: with 2 handlers beforehand it would be 6.
    EXPECT_EQ(stack.labelDepth("base"), static_cast<int32_t>(handlersBefore + 4));
}

TEST_F(GameAppStartUpTest, UpdateCountsDownOnlyWhileWaitingAndAnswersFalseOnceQuitIsAsked)
{
    startApp();
    auto myGames = std::make_shared<MyGamesAndTournaments>();
    app->connectionManager = std::make_shared<ConnectionManager>(conductor, myGames);
    ConnectionManager& manager = *app->connectionManager;

    manager.state = ConnectionState::connected;
    // While connected, a 0.5 second update leaves the timer at 2.0. Once waiting to retry, the
    // same step brings it to 1.5.
    manager.retryTimer = 2.0f;
    EXPECT_TRUE(app->update(0.5f));
    EXPECT_FLOAT_EQ(manager.retryTimer, 2.0f);

    manager.state = ConnectionState::waitingToRetry;
    EXPECT_TRUE(app->update(0.5f));
    EXPECT_FLOAT_EQ(manager.retryTimer, 1.5f);
    manager.state = ConnectionState::idle;

    // The reconnect dialog's "quit", the update notice and the menus ask through the same flag.
    app->requestQuit();
    EXPECT_FALSE(app->update(0.016f));
    // Asked twice because the quit request must persist: the first false answer does not use it
    // up.
    EXPECT_FALSE(app->update(0.016f));
    manager.disconnectAll();
}
