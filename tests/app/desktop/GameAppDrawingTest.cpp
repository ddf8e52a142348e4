// The client's application through one turn of a game on Mesa: a turn of the local game runner on
// the bundled "duel" map reaches GameApp as the server's reply, and the frames of its playback, the
// turn editing that follows, the processing of the next turn and the game's end are drawn with the
// root screen over the world. Each frame goes to the test-output folder.
#include "ScreenDrawingTest.h"

#include "app/GameApp.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/MapLoader.h"
#include "app/game/PlaybackInputHandler.h"
#include "app/game/UndoStack.h"
#include "app/screens/GameUi3.h"
#include "brask/InputHandlerStack.h"
#include "brask/game/ClientPlayback.h"
#include "brask/game/HexTerrain.h"
#include "brask/game/World.h"
#include "brask/graphics/VisualLibrary.h"
#include "brask/graphics/desktop/SceneDrawingTest.h"
#include "brask/ui/FontManager.h"
#include "brask/ui/MenuStack.h"
#include "brask/ui/ScreenRect.h"
#include "brask/ui/WindowManager.h"
#include "world/HexState.h"
#include "world/PlaybackShootUnit.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"
#include "world/services/InGameDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace vx {
namespace {

constexpr int frameWidth = 800;
constexpr int frameHeight = 600;
constexpr int gameId = 5;

bool near(uint32_t argb, uint32_t expected, int tolerance)
{
    for (int shift : {16, 8, 0}) {
        const int a = static_cast<int>(argb >> shift & 0xff);
        const int b = static_cast<int>(expected >> shift & 0xff);
        if (std::abs(a - b) > tolerance)
            return false;
    }
    return true;
}

class GameAppDrawingTest : public test::SceneDrawingTest, public test::ClientPlayback {
protected:
    GameAppDrawingTest() : SceneDrawingTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(loadData(data));
        VisualLibrary::instance()->clear();
        FontManager::instance()->releaseAll();
        for (const auto& file : FontManager::startupFontFiles())
            ASSERT_TRUE(FontManager::loadFontFile(file)) << file;
        renderer.init(platform::Platform::instance().window(), WindowManager::instance());
        screenBefore = ScreenRect::instance()->rect();
        WindowManager::instance()->setScreenRect({0, 0, frameWidth, frameHeight});
        renderer.lightDirection = Vector3(0.0f, -1.0f, 0.0f);

        ClientSession::instance()->playerId = 1;
        ClientSession::instance()->viewedPlayerId = 1;
        GameFlowState::instance()->mapLoader = std::make_unique<MapLoader>(nullptr);
        std::shared_ptr<GameUi3> root;
        ASSERT_TRUE(GameUi3::load(root)) << SceneDrawingTest::trace();
        GameFlowState::instance()->rootScreen = root;
        WindowManager::instance()->addWindow(false, root);
        auto& stack = *InputHandlerStack::instance();
        stack.setActive(true);
        stack.setLabel("base");
        stack.processPending();
        // Without a connection every call is dropped: the test hands the replies over itself.
        app = std::make_shared<GameApp>(nullptr);
        app->setClientState(ClientState::Menu);
    }
    void TearDown() override
    {
        auto& stack = *InputHandlerStack::instance();
        stack.popToLabel("base");
        stack.processPending();
        stack.setActive(false);
        GameFlowState& flow = *GameFlowState::instance();
        flow.rootScreen.reset();
        flow.clientState = ClientState::Start;
        flow.currentPlayback.reset();
        flow.mapLoader.reset();
        flow.pendingOrders.clear();
        flow.gameStateText.clear();
        flow.playbackText.clear();
        flow.previousStateText.clear();
        UndoStack::instance()->clear();
        InGameDialogs::instance()->setOpener(nullptr);
        *ClientSession::instance() = ClientSession();
        // The game's page goes from the menu stack, and the windows it drew with from the tree.
        while (!MenuStack::instance()->pages().empty()) {
            MenuStack::instance()->requestPop();
            MenuStack::instance()->update();
        }
        app.reset();
        release();
        WindowManager::instance()->setScreenRect(screenBefore);
        ScreenRect::instance()->setRect(screenBefore);
        PersistableFactory::instance()->clearDefinedFactories();
        VisualLibrary::instance()->clear();
        FontManager::instance()->releaseAll();
        SceneDrawingTest::TearDown();
    }

    GameUi3& root() { return *GameFlowState::instance()->rootScreen; }
    std::shared_ptr<HexTerrain> shownTerrain() const
    {
        return std::dynamic_pointer_cast<HexTerrain>(World::instance()->terrain);
    }
    // Straight down over the middle of the map, high enough to see all of it.
    void lookDownOnTheMap()
    {
        Vector3 low;
        Vector3 high;
        shownTerrain()->bounds(low, high);
        auto camera = frameCamera();
        camera->angles = {0.0f, std::numbers::pi_v<float> / 2.0f, 0.0f};
        const float span = std::max(high.x - low.x, high.z - low.z);
        camera->setPosition({(low.x + high.x) / 2.0f, span * 1.1f, (low.z + high.z) / 2.0f});
        camera->rebuildView();
        camera->updateViewProjection();
        currentCamera = camera;
        shownTerrain()->camera = camera.get();
    }
    // One frame of the game: the application's step, the World, the windows, the camera.
    void frame()
    {
        EXPECT_TRUE(app->update(frameTime));
        InputHandlerStack::instance()->processPending();
        World::instance()->update(frameTime);
        WindowManager::instance()->update(frameTime);
        if (currentCamera)
            currentCamera->update(frameTime);
    }
    // The scene and the windows as the game draws a frame.
    Image draw(const char* name)
    {
        WindowManager::instance()->viewProjection =
            Matrix44::multiply(currentCamera->view().toMatrix4x4(), currentCamera->projection());
        WindowManager::instance()->update(0.0f);
        WindowManager::instance()->update(0.0f);
        World::instance()->draw(renderer);
        EXPECT_TRUE(renderer.render()) << SceneDrawingTest::trace();
        Image picture = backBuffer();
        savePicture(picture, name);
        return picture;
    }
    // Whether the window shows its opaque colour a little inside its left edge, half way down:
    // clear of its border and of a caption centred on it.
    bool showsColour(const Image& picture, const Window& window, uint32_t colour)
    {
        const platform::Rect& r = window.absoluteRect;
        return near(picture.at(r.left + 6, (r.top + r.bottom) / 2), colour, 12);
    }

    std::shared_ptr<GameApp> app;
    platform::Rect screenBefore;
};

TEST_F(GameAppDrawingTest, PlaybackEditingProcessingAndTheGameOver)
{
    ASSERT_TRUE(recordTurn()) << error;
    app->joinGame(gameId);
    GameFlowState::instance()->mapLoader = std::make_unique<MapLoader>(nullptr);
    app->onSubscribeToGame(0);
    app->onGetPlayerGameState(2, previousStateText, playbackText, nextStateText, 0, false, {});
    ASSERT_EQ(app->clientState(), ClientState::Playback) << SceneDrawingTest::trace();
    ASSERT_NE(shownTerrain(), nullptr);
    lookDownOnTheMap();

    // The playback until its first shot.
    HexPlayback& playback = *GameFlowState::instance()->currentPlayback;
    bool shooting = false;
    for (int frames = 0; frames < frameLimit && !shooting; ++frames) {
        frame();
        ASSERT_EQ(app->clientState(), ClientState::Playback) << "the turn ended without a shot";
        shooting = std::any_of(playback.running.begin(), playback.running.end(),
            [](const auto& event) { return dynamic_cast<PlaybackShootUnit*>(event.get()) != nullptr; });
    }
    const Image played = draw("gameapp_playback");
    ASSERT_NE(root().inputPrompt, nullptr);
    EXPECT_GT(test::inkWithin(played, root().inputPrompt->absoluteRect).count, 20)
        << "the playback prompt is written";
    const uint32_t green = test::argbOf({0.18f, 0.42f, 0.3f, 1.0f});
    const uint32_t bannerGreen = test::argbOf({0.25f, 0.6f, 0.3f, 1.0f});
    ASSERT_NE(root().orderMenu->submit, nullptr);
    EXPECT_FALSE(showsColour(played, *root().orderMenu->submit, green)) << "no orders during the playback";

    // The player stops the playback (Escape) and edits the turn: the order menu with its submit
    // button.
    InputEvent escape;
    escape.type = InputEvent::keyDown;
    escape.a = PlaybackInputHandler::escape;
    InputHandlerStack::instance()->setActive(true);
    InputHandlerStack::instance()->dispatch(escape);
    frame();
    ASSERT_EQ(app->clientState(), ClientState::EditTurn);
    const Image editing = draw("gameapp_editing");
    EXPECT_TRUE(showsColour(editing, *root().orderMenu->submit, green));

    // The server starts processing the turn: the order menu goes.
    app->onTurnProcessingStarted(gameId);
    ASSERT_EQ(app->clientState(), ClientState::Processing);
    const Image processing = draw("gameapp_processing");
    EXPECT_FALSE(showsColour(processing, *root().orderMenu->submit, green));

    // The game is over and won: the victory banner.
    GameContext::instance()->editState->gameOver = true;
    GameContext::instance()->editState->outcome.winningTeam = 0;
    app->setClientState(ClientState::GameOver);
    const Image over = draw("gameapp_gameover");
    ASSERT_NE(root().gameOver->victory, nullptr);
    EXPECT_TRUE(showsColour(over, *root().gameOver->victory, bannerGreen));
}

} // namespace
} // namespace vx
