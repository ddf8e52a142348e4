// The shipped root screen drawn on Mesa in each of its eight modes over a state of the duel map,
// on an 800 x 600 render target standing for the whole screen. Each frame is written to the
// test-output folder as rootscreen-<mode>.png.
#include "ScreenDrawingTest.h"
#include "app/game/GameFlowState.h"
#include "app/screens/GameUi3.h"
#include "brask/game/GameObject.h"
#include "brask/game/HealthBar.h"
#include "brask/io/PersistableFactory.h"
#include "brask/ui/desktop/UiDrawingTest.h"
#include "brask/ui/WindowColor.h"
#include "brask/ui/WindowManager.h"
#include "support/ImageFiles.h"
#include "world/HexState.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/PlayerNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

constexpr int screenWidth = 800;
constexpr int screenHeight = 600;
const platform::Rect screenRect{0, 0, screenWidth, screenHeight};

using test::argbOf;

Player seat(uint32_t id, int32_t team, PlayerColor color, int32_t gold, int32_t points)
{
    Player player;
    player.id = id;
    player.team = team;
    player.color = color;
    player.gold = gold;
    player.victoryPoints = points;
    return player;
}

class RootScreenDrawingTest : public test::UiDrawingTest {
protected:
    RootScreenDrawingTest() : UiDrawingTest(screenWidth, screenHeight) {}
    void SetUp() override
    {
        UiDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        data.copyBundled("definitions");
        // The screens' visuals draw with the game's own window manager's quad.
        ASSERT_TRUE(WindowManager::instance()->createDeviceObjects());

        // Ada (red, 1) against Bo (blue, 2) on the duel map, seen by Ada.
        auto& context = *GameContext::instance();
        context.reset();
        context.editState = std::make_unique<HexState>();
        ASSERT_TRUE(context.editState->setup("Duel", 1, "duel", 450, 20,
            {seat(1, 0, PlayerColor::Red, 450, 3), seat(2, 1, PlayerColor::Blue, 300, 5)}));
        context.editState->players[0].gold = 450;
        context.currentState = context.editState.get();
        ClientSession::instance()->playerId = 1;
        PlayerNames::instance()->setName(1, "Ada", 3);
        PlayerNames::instance()->setName(2, "Bo", 5);
    }
    // The windows hold device objects: they go before the device.
    void TearDown() override
    {
        root.reset();
        screen.reset();
        GameContext::instance()->reset();
        ClientSession::instance()->playerId = 0;
        PlayerNames::instance()->clear();
        UiDrawingTest::TearDown();
    }

    // The tree as it stands after the events of the last mode switch have ended, drawn on black.
    Image frame()
    {
        for (int i = 0; i < 3; ++i)
            root->update(0.016f, screenRect);
        auto target = beginTarget(screenWidth, screenHeight, 0xff000000);
        std::vector<Matrix32> transforms;
        EXPECT_EQ(device().beginScene(), platform::GraphicsResult::Ok);
        root->render(transforms, RenderContext{}, 1.0f);
        EXPECT_EQ(device().endScene(), platform::GraphicsResult::Ok);
        return readTarget(target);
    }

    // In edit mode the open briefing covers the middle of the screen with its close box in its
    // corner; minimised, it leaves only the button that brings it back. Hidden again afterwards.
    void checkBriefing()
    {
        screen->setMode(GameUiMode::EditTurn);

        const uint32_t panelColour = argbOf(std::dynamic_pointer_cast<WindowColor>(screen->briefing->visual)->color);
        std::shared_ptr<Window> close;
        ASSERT_TRUE(screen->briefing->findChild("briefingClose", close));
        std::shared_ptr<Window> closeLook;
        ASSERT_TRUE(close->findChild("enabled", closeLook));
        const uint32_t closeColour = argbOf(std::dynamic_pointer_cast<WindowColor>(closeLook->visual)->color);
        std::shared_ptr<Window> enabled;
        ASSERT_TRUE(screen->briefingBtn->findChild("enabled", enabled));
        const uint32_t buttonColour = argbOf(std::dynamic_pointer_cast<WindowColor>(enabled->visual)->color);

        screen->openBriefing();
        const Image open = frame();
        EXPECT_TRUE(test::saveTestPicture("rootscreen-briefingOpen", open.width, open.height, open.pixels));
        ASSERT_EQ(open.width, screenWidth);
        // The panel centred on the screen, its close box in its top right corner; no button.
        const platform::Rect& panel = screen->briefing->absoluteRect;
        EXPECT_EQ(panel.left + panel.right, screenWidth);
        EXPECT_EQ(panel.top + panel.bottom, screenHeight);
        for (const auto& at : {std::pair{panel.left + 6, panel.bottom - 6}, std::pair{panel.right - 7, panel.bottom - 6},
                               std::pair{(panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2}})
            EXPECT_TRUE(colourNear(open.at(at.first, at.second), panelColour, 4)) << std::hex << open.at(at.first, at.second);
        const platform::Rect& box = close->absoluteRect;
        // Near its corner, clear of its caption.
        EXPECT_TRUE(colourNear(open.at(box.left + 4, box.top + 4), closeColour, 4)) << std::hex << open.at(box.left + 4, box.top + 4);
        const platform::Rect& button = screen->briefingBtn->absoluteRect;
        EXPECT_FALSE(colourNear(open.at(button.left + 4, button.top + 4), buttonColour, 4));

        screen->minimizeBriefing();
        const Image minimised = frame();
        EXPECT_TRUE(test::saveTestPicture("rootscreen-briefingMinimised", minimised.width, minimised.height,
            minimised.pixels));
        EXPECT_FALSE(colourNear(minimised.at((panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2), panelColour, 4));
        // The button that brings it back, at the right edge below the gold clock.
        EXPECT_EQ(button.right, screenWidth - 10);
        EXPECT_EQ(button.top, 74);
        EXPECT_TRUE(colourNear(minimised.at(button.left + 4, button.top + 4), buttonColour, 4))
            << std::hex << minimised.at(button.left + 4, button.top + 4);
        EXPECT_TRUE(colourNear(minimised.at(button.right - 5, button.bottom - 5), buttonColour, 4));
        screen->hideBriefing();
    }

    std::shared_ptr<Window> root;
    std::shared_ptr<GameUi3> screen;
};

TEST_F(RootScreenDrawingTest, TheShippedScreenIsDrawnInEachOfItsModes)
{
    ASSERT_TRUE(GameUi3::load(screen)) << trace();
    std::shared_ptr<Window> background;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/main/menuBackground", background)) << trace();
    auto missionDialog = std::make_shared<Window>();
    missionDialog->name = "missionDialog";
    missionDialog->size = {360, 220};
    missionDialog->position = {220, 190};
    auto dialogLook = std::make_shared<WindowColor>();
    dialogLook->setColor({0.85f, 0.80f, 0.60f, 1.0f});
    missionDialog->setVisual(dialogLook);

    // On a screen-sized root, as the window manager shows them.
    root = std::make_shared<Window>();
    root->size = {screenWidth, screenHeight};
    root->addChild(false, background);
    root->addChild(false, screen);
    root->addChild(false, missionDialog);
    root->layout({screenWidth, screenHeight}, screenRect);
    screen->setBackground(background);
    screen->setMissionDialog(missionDialog);
    screen->loadPlayersWindow({1, 2});
    screen->updatePlayerInfo();

    checkBriefing();

    const char* const modeNames[] = {"menus", "missionDialog", "editTurn", "viewTurn", "gameEnded", "processing",
        "awaitingStart", "loading"};
    const uint32_t loadingColour = argbOf(std::dynamic_pointer_cast<WindowColor>(screen->loading->visual)->color);
    const uint32_t backgroundColour = argbOf(std::dynamic_pointer_cast<WindowColor>(background->visual)->color);
    for (int mode = 0; mode < 8; ++mode) {
        SCOPED_TRACE(modeNames[mode]);
        screen->setMode(static_cast<GameUiMode>(mode));
        if (mode == 2)
            screen->pushPrompt("select priority target unit&press ESC to cancel");
        const Image picture = frame();
        ASSERT_EQ(picture.width, screenWidth);
        EXPECT_TRUE(test::saveTestPicture(std::string("rootscreen-") + modeNames[mode], picture.width, picture.height,
            picture.pixels));

        // Points well inside the screen and clear of every panel's edge.
        const int samples[][2] = {{120, 300}, {400, 200}, {680, 420}, {400, 540}};
        for (const auto& at : samples) {
            const uint32_t pixel = picture.at(at[0], at[1]);
            if (mode == static_cast<int>(GameUiMode::Loading))
                EXPECT_TRUE(colourNear(pixel, loadingColour, 3)) << std::hex << pixel << " at " << at[0] << "," << at[1];
            else if (mode == static_cast<int>(GameUiMode::Menus))
                EXPECT_TRUE(colourNear(pixel, backgroundColour, 3)) << std::hex << pixel << " at " << at[0] << "," << at[1];
            else
                EXPECT_FALSE(colourNear(pixel, loadingColour, 3) || colourNear(pixel, backgroundColour, 3))
                    << std::hex << pixel << " at " << at[0] << "," << at[1];
        }
    }
}

TEST_F(RootScreenDrawingTest, TheGameOverResultsCoverThePlayersColumnHealthBarsAndFloatingTexts)
{
    ASSERT_TRUE(GameUi3::load(screen)) << trace();
    // On the window manager's own tree, where the game puts the bars and the floating texts.
    WindowManager& windows = *WindowManager::instance();
    windows.setScreenRect(screenRect);
    root = windows.root();
    windows.addWindow(false, screen);
    screen->setMode(GameUiMode::GameEnded);
    const Image alone = frame();
    EXPECT_TRUE(test::saveTestPicture("rootscreen-gameOverAlone", alone.width, alone.height, alone.pixels));
    const platform::Rect results = screen->gameOver->absoluteRect;
    const int centreX = (results.left + results.right) / 2;
    const int centreY = (results.top + results.bottom) / 2;

    // What a played-back turn leaves before the game ends, each over the middle of the results:
    // the players column of the game state, a unit's health bar and a "+30g" rising from a
    // figure, both of them the window manager's own windows on the game layer.
    screen->setMode(GameUiMode::ViewTurn);
    screen->loadPlayersWindow({1, 2});
    ASSERT_TRUE(screen->players);
    screen->players->position = {centreX - 60, centreY - 40};
    screen->players->resetTransform();
    std::shared_ptr<HealthBar> bar;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/healthBar", bar)) << trace();
    bar->setHitPoints(8, 10);
    bar->position = {centreX - 30, centreY + 40};
    bar->resetTransform();
    bar->layer = WindowLayer::game;
    windows.addWindow(false, bar);
    GameObject figure;
    figure.showGold(30);
    std::shared_ptr<Window> gold = root->getChildren().back();
    ASSERT_EQ(gold->name, "showGold");
    // Held where it rose to, over the results.
    gold->removeControllers();
    gold->position = {centreX - 50, centreY + 70};
    gold->resetTransform();
    const Image during = frame();
    EXPECT_TRUE(test::saveTestPicture("rootscreen-beforeGameOver", during.width, during.height, during.pixels));

    screen->setMode(GameUiMode::GameEnded);
    const Image ended = frame();
    EXPECT_TRUE(test::saveTestPicture("rootscreen-gameOverOnTop", ended.width, ended.height, ended.pixels));
    // The column and the bar show before the game ends; once it has, the results look as they
    // did alone (their panel lets a twenty-fifth of what is under it through).
    const int shownAt[][2] = {{centreX, centreY - 40 + 30}, {centreX - 30 + 20, centreY + 40 + 6}};
    for (const auto& at : shownAt)
        EXPECT_FALSE(colourNear(during.at(at[0], at[1]), alone.at(at[0], at[1]), 16)) << at[0] << "," << at[1];
    int differing = 0;
    for (int y = results.top + 3; y < results.bottom - 3; ++y) {
        for (int x = results.left + 3; x < results.right - 3; ++x) {
            if (!colourNear(ended.at(x, y), alone.at(x, y), 16))
                ++differing;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(root->getChildren().back(), screen) << "the root screen moved in front of the bar and the text";
    for (const auto& window : {std::shared_ptr<Window>(screen), std::shared_ptr<Window>(bar), gold})
        window->markRemoved();
    root->update(0.0f, screenRect);
}

} // namespace
} // namespace vx
