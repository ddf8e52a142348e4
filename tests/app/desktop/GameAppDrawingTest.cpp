// The client's application through one turn of a game on Mesa: a turn of the local game runner on
// the bundled "duel" map reaches GameApp as the server's reply, and the frames of its playback, the
// turn editing that follows, the processing of the next turn and the game's end are drawn with the
// root screen over the world; so are the command windows over the turn editing (order menu, undo
// dialog, exit dialog, a two-line prompt) and the health bars over the units, one of them under a
// panel moved over it. Each frame goes to the test-output folder.
#include "ScreenDrawingTest.h"
#include "app/game/desktop/TurnSceneTest.h"

#include "app/GameApp.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/MapLoader.h"
#include "app/game/PlaybackInputHandler.h"
#include "app/game/UndoStack.h"
#include "app/screens/ExitGameDlg.h"
#include "app/screens/GameUi3.h"
#include "app/screens/UndoDialog.h"
#include "brask/InputHandlerStack.h"
#include "game/ClientPlayback.h"
#include "game/UnitDisplayClient.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/VisualLibrary.h"
#include "graphics/desktop/SceneDrawingTest.h"
#include "ui/ButtonControl.h"
#include "ui/WindowCommandType.h"
#include "ui/FontManager.h"
#include "ui/MenuStack.h"
#include "ui/ScreenRect.h"
#include "ui/WindowColor.h"
#include "ui/WindowOpening.h"
#include "ui/WindowManager.h"
#include "world/HexState.h"
#include "world/PlaybackShootUnit.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"
#include "world/services/InGameDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace vx {
namespace gameAppDrawingTest {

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

class GameAppDrawingTest : public test::TurnSceneTest {
protected:
    GameAppDrawingTest() : TurnSceneTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        TurnSceneTest::SetUp();
        if (HasFatalFailure())
            return;
        ClientSession::instance()->playerId = 1;
        ClientSession::instance()->viewedPlayerId = 1;
        GameFlowState::instance()->mapLoader = std::make_unique<MapLoader>(nullptr);
        std::shared_ptr<GameUi3> root;
        ASSERT_TRUE(GameUi3::load(root)) << SceneDrawingTest::trace();
        GameFlowState::instance()->rootScreen = root;
        WindowManager::instance()->addWindow(false, root, WindowScope::session());
        // Without a connection every call is dropped: the test hands the replies over itself.
        app = std::make_shared<GameApp>(nullptr);
        app->setClientState(ClientState::Menu);
    }
    void TearDown() override
    {
        GameFlowState& flow = *GameFlowState::instance();
        flow.rootScreen.reset();
        flow.clientState = ClientState::Start;
        // The game's page goes from the menu stack, and the windows it drew with from the tree.
        while (!MenuStack::instance()->pages().empty()) {
            MenuStack::instance()->requestPop();
            MenuStack::instance()->update();
        }
        app.reset();
        TurnSceneTest::TearDown();
    }

    GameUi3& root() { return *GameFlowState::instance()->rootScreen; }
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
    // The scene and the windows as the game draws a frame, saved under the name.
    Image draw(const char* name)
    {
        Image picture = drawWithWindows();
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

    // The recorded turn joined and its playback started, then stopped by the player (Escape):
    // the turn editing with the order menu.
    void editTheTurn()
    {
        ASSERT_TRUE(recordTurn()) << error;
        app->joinGame(gameId);
        GameFlowState::instance()->mapLoader = std::make_unique<MapLoader>(nullptr);
        app->onSubscribeToGame(0);
        app->onGetPlayerGameState(2, previousStateText, playbackText, nextStateText, 0, false, {});
        ASSERT_EQ(app->clientState(), ClientState::Playback) << SceneDrawingTest::trace();
        ASSERT_NE(shownTerrain(), nullptr);
        lookDownOnTheMap();
        frame();
        InputEvent escape;
        escape.type = InputEvent::keyDown;
        escape.a = PlaybackInputHandler::escape;
        InputHandlerStack::instance()->setActive(true);
        InputHandlerStack::instance()->dispatch(escape);
        frame();
        ASSERT_EQ(app->clientState(), ClientState::EditTurn);
    }
    // The shown window of that kind on the window manager's tree; null when there is none.
    template <class T>
    static std::shared_ptr<T> shownWindow()
    {
        for (const auto& child : WindowManager::instance()->root()->getChildren())
            if (auto found = std::dynamic_pointer_cast<T>(child); found && found->show)
                return found;
        return nullptr;
    }
    // The opaque colour of a window's plain visual.
    static uint32_t colourOf(const std::shared_ptr<WindowVisual>& visual)
    {
        const auto colour = std::dynamic_pointer_cast<WindowColor>(visual);
        return colour ? test::argbOf(colour->color) : 0u;
    }
    // Whether the picture shows the colour 4 px inside each corner of the rectangle.
    static bool fills(const Image& picture, const platform::Rect& r, uint32_t colour)
    {
        for (const int x : {r.left + 4, r.right - 5})
            for (const int y : {r.top + 4, r.bottom - 5})
                if (!near(picture.at(x, y), colour, 12))
                    return false;
        return true;
    }

    std::shared_ptr<GameApp> app;
};

// An undo record that does nothing: the dialog only counts the stack's sides.
class NoEdit : public UndoRecord {
public:
    void undo() override {}
    void redo() override {}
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
    ASSERT_NE(root().gameOver->defeat, nullptr);
    const uint32_t defeatRed = colourOf(root().gameOver->defeat->visual);
    ASSERT_NE(defeatRed, 0u);
    // The banner's colour fills its rectangle, and nothing of the defeat banner shows there.
    const platform::Rect& banner = root().gameOver->victory->absoluteRect;
    const int quarter = (banner.right - banner.left) / 4;
    for (const int x : {banner.left + quarter, banner.right - quarter})
        for (const int y : {banner.top + 4, (banner.top + banner.bottom) / 2})
            EXPECT_TRUE(near(over.at(x, y), bannerGreen, 12)) << x << ", " << y << std::hex << " " << over.at(x, y);
    int red = 0;
    for (int y = banner.top + 3; y < banner.bottom - 3; ++y)
        for (int x = banner.left + 3; x < banner.right - 3; ++x)
            red += near(over.at(x, y), defeatRed, 12) ? 1 : 0;
    EXPECT_EQ(red, 0) << "the defeat banner's colour in the victory banner";
}

TEST_F(GameAppDrawingTest, TheUndoDialogOverTheOrderMenuShowsUndoDisabledAndRedoEnabled)
{
    editTheTurn();
    if (HasFatalFailure())
        return;
    UndoStack::instance()->push(std::make_shared<NoEdit>());
    root().orderMenu->onCommand(WindowCommandType::click, "undo");
    frame();
    const auto dialog = shownWindow<UndoDialog>();
    ASSERT_TRUE(dialog && dialog->undo && dialog->redo);
    // The one entry undone: only redo is left to do.
    dialog->onCommand(WindowCommandType::click, "undo");
    frame();
    const Image picture = draw("gameapp_undoDialog");

    const uint32_t green = test::argbOf({0.18f, 0.42f, 0.3f, 1.0f});
    EXPECT_TRUE(showsColour(picture, *root().orderMenu->submit, green)) << "the order menu under the dialog";
    const auto undo = std::dynamic_pointer_cast<ButtonControl>(dialog->undo);
    const auto redo = std::dynamic_pointer_cast<ButtonControl>(dialog->redo);
    ASSERT_TRUE(undo && redo);
    EXPECT_TRUE(fills(picture, undo->absoluteRect, colourOf(undo->disabledVisual))) << "undo looks disabled";
    EXPECT_TRUE(fills(picture, redo->absoluteRect, colourOf(redo->enabledVisual))) << "redo looks enabled";
    EXPECT_FALSE(near(colourOf(undo->disabledVisual), colourOf(undo->enabledVisual), 12));
    EXPECT_FALSE(near(colourOf(redo->disabledVisual), colourOf(redo->enabledVisual), 12));
    for (const auto& button : {dialog->undo, dialog->redo})
        EXPECT_GT(test::inkWithin(picture, button->absoluteRect).count, 10) << button->name << " has no caption";
}

TEST_F(GameAppDrawingTest, TheExitDialogAndATwoLinePromptOverTheTurnEditing)
{
    editTheTurn();
    if (HasFatalFailure())
        return;
    const auto exit = openDialog<ExitGameDlg>("ui/main/exitGameDlg", WindowScope::session());
    ASSERT_TRUE(exit);
    // Split at the first "&" into the prompt's two lines.
    root().pushPrompt("Choose the unit to attack&Right-click cancels");
    frame();
    const Image picture = draw("gameapp_exitDialogAndPrompt");

    EXPECT_TRUE(showsColour(picture, *exit, colourOf(exit->visual)));
    // Leaving for good is the surrender, a call: this game has no connection, so it is drawn off.
    ASSERT_FALSE(canSurrender());
    for (const char* name : {"permanently", "temporarily", "cancel"}) {
        std::shared_ptr<ButtonControl> button;
        ASSERT_TRUE(exit->findChild(name, button) && button) << name;
        const bool off = std::string(name) == "permanently";
        EXPECT_TRUE(fills(picture, button->absoluteRect, colourOf(off ? button->disabledVisual : button->enabledVisual)))
            << name;
        EXPECT_GT(test::inkWithin(picture, button->absoluteRect).count, 10) << name << " has no caption";
    }
    // Ink in both lines of the prompt.
    const InputPrompt& prompt = *root().inputPrompt;
    ASSERT_TRUE(prompt.prompt && prompt.subPrompt);
    EXPECT_EQ(prompt.subPrompt->text, "Right-click cancels");
    EXPECT_GT(test::inkWithin(picture, prompt.prompt->absoluteRect).count, 30) << "first line";
    EXPECT_GT(test::inkWithin(picture, prompt.subPrompt->absoluteRect).count, 30) << "second line";
}

TEST_F(GameAppDrawingTest, HealthBarsStandOverTheirUnitsHalfTheHitPointsFillHalfTheBarAndAPanelCoversOne)
{
    editTheTurn();
    if (HasFatalFailure())
        return;
    // Two units the player sees, one at full hit points, one at half.
    HexState& edit = *GameContext::instance()->editState;
    std::vector<UnitDisplayClient*> displays;
    for (const auto& unit : edit.units) {
        auto* display = dynamic_cast<UnitDisplayClient*>(unit->getDisplay().get());
        if (display && display->healthBar && display->controller && display->controller->object &&
            !unit->isIndestructible() && edit.canPlayerSeeHex(ClientSession::instance()->viewedPlayerId, unit->position))
            displays.push_back(display);
    }
    ASSERT_GE(displays.size(), 2u);
    displays.resize(2);
    displays[0]->setHitpoints(80, 80);
    displays[1]->setHitpoints(40, 80);

    // From the south and 60 degrees up, so that over a unit is above it on the screen, as far off
    // as the map is wide and aimed between the two: their bars stand in the middle of the screen,
    // clear of the in-game panels along its edges.
    Vector3 low;
    Vector3 high;
    shownTerrain()->bounds(low, high);
    const float span = std::max(high.x - low.x, high.z - low.z);
    const float pitch = std::numbers::pi_v<float> / 3.0f;
    const Vector3 between = (displays[0]->controller->object->worldPosition() +
                                displays[1]->controller->object->worldPosition()) *
                            0.5f;
    currentCamera->angles = {0.0f, pitch, 0.0f};
    currentCamera->setPosition({between.x, span * std::sin(pitch), between.z - span * std::cos(pitch)});
    currentCamera->rebuildView();
    frame();
    const Image picture = draw("gameapp_healthBars");

    // The shown panel of the root screen over a rectangle, if any.
    const auto panelOver = [&](const platform::Rect& r) -> std::shared_ptr<Window> {
        for (const auto& panel : root().getChildren()) {
            const platform::Rect& p = panel->absoluteRect;
            if (panel->isShownInTree() && p.left < r.right && r.left < p.right && p.top < r.bottom && r.top < p.bottom)
                return panel;
        }
        return nullptr;
    };
    std::vector<int> filled;
    for (UnitDisplayClient* display : displays) {
        const HealthBar& bar = *display->healthBar;
        ASSERT_TRUE(bar.progressBar && bar.progressBar->bar);
        const platform::Rect& r = bar.absoluteRect;
        const auto covering = panelOver(r);
        ASSERT_EQ(covering, nullptr) << covering->name << " over the bar at " << r.left << "," << r.top;
        // Centred over the unit: on the projection of the point its controller lifts above the
        // model, and wholly above the model's own projection.
        const Vector3 model = display->controller->object->worldPosition();
        const int my = pixelOf(model).second;
        const auto [lx, ly] = pixelOf(model + display->controller->getWorldOffset());
        EXPECT_NEAR((r.left + r.right) / 2, lx, 2);
        EXPECT_NEAR((r.top + r.bottom) / 2, ly, 2);
        EXPECT_LT(r.bottom, my) << "the bar stands above its unit";
        // The fill's colour from the bar's left end, counted along its middle row.
        const uint32_t fill = colourOf(bar.progressBar->bar->visual);
        const platform::Rect& track = bar.progressBar->absoluteRect;
        ASSERT_TRUE(track.left >= 0 && track.right < frameWidth && track.top >= 0 && track.bottom < frameHeight)
            << track.left << ", " << track.top;
        const int row = (track.top + track.bottom) / 2;
        EXPECT_TRUE(near(picture.at(track.left + 3, row), fill, 12)) << std::hex << picture.at(track.left + 3, row);
        int run = 0;
        while (track.left + run < track.right && near(picture.at(track.left + run, row), fill, 24))
            ++run;
        filled.push_back(run);
    }
    EXPECT_NEAR(filled[1] * 2, filled[0], 2) << filled[0] << " and " << filled[1] << " pixels filled";
    EXPECT_GT(filled[0], 20);

    // The gold clock moved over the first bar is drawn over it: there the picture is the one
    // without that bar (the panel lets a tenth of what is under it through), while the second
    // bar still shows.
    HealthBar& covered = *displays[0]->healthBar;
    const platform::Rect under = covered.absoluteRect;
    GoldClock& clock = *root().goldClock;
    clock.position = {(under.left + under.right - clock.size.x) / 2, (under.top + under.bottom - clock.size.y) / 2};
    clock.resetTransform();
    const Image panelOverBar = draw("gameapp_healthBarUnderAPanel");
    ASSERT_EQ(covered.absoluteRect, under) << "the bar stays where it was";
    ASSERT_EQ(panelOver(under).get(), &clock);
    covered.show = false;
    const Image withoutBar = drawWithWindows();
    covered.show = true;
    int differing = 0;
    for (int y = under.top; y < under.bottom; ++y)
        for (int x = under.left; x < under.right; ++x)
            differing += near(panelOverBar.at(x, y), withoutBar.at(x, y), 28) ? 0 : 1;
    EXPECT_EQ(differing, 0) << "pixels of the bar show through the panel";
    const platform::Rect& shownTrack = displays[1]->healthBar->progressBar->absoluteRect;
    const int row = (shownTrack.top + shownTrack.bottom) / 2;
    EXPECT_TRUE(near(panelOverBar.at(shownTrack.left + 3, row), colourOf(displays[1]->healthBar->progressBar->bar->visual), 12));
}

} // namespace gameAppDrawingTest
} // namespace vx
