// The shipped root screen drawn on Mesa in each of its eight modes over a state of the duel map,
// on an 800 x 600 render target standing for the whole screen. Each frame is written to the
// test-output folder as rootscreen-<mode>.png.
#include "ScreenDrawingTest.h"
#include "app/game/GameFlowState.h"
#include "app/screens/GameUi3.h"
#include "game/GameObject.h"
#include "game/HealthBar.h"
#include "game/UnitDisplayClient.h"
#include "brask/io/PersistableFactory.h"
#include "ui/ButtonControl.h"
#include "ui/desktop/UiDrawingTest.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"
#include "support/ImageFiles.h"
#include "world/HexState.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/PlayerNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace rootScreenDrawingTest {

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

    // The shipped screen on the window manager's own tree, where the game puts the screen first and
    // the bars and floating texts later, as the units' displays and figures make them.
    void loadOnTheManagersTree()
    {
        ASSERT_TRUE(GameUi3::load(screen)) << trace();
        WindowManager& windows = *WindowManager::instance();
        windows.setScreenRect(screenRect);
        root.reset();
        windows.addWindow(false, screen, WindowScope::session());
    }

    // The tree as it stands after the events of the last mode switch have ended, drawn on black.
    Image frame()
    {
        for (int i = 0; i < 3; ++i)
            root ? void(root->update(0.016f, screenRect)) : WindowManager::instance()->update(0.016f);
        auto target = beginTarget(screenWidth, screenHeight, clearColour);
        std::vector<Matrix32> transforms;
        EXPECT_EQ(device().beginScene(), platform::GraphicsResult::Ok);
        if (root)
            root->render(transforms, RenderContext{}, 1.0f);
        else
            WindowManager::instance()->render(RenderContext{});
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

    // The share of a panel's rectangle (on the screen) that is not the black the frame starts as.
    static double paintedShare(const Image& picture, const platform::Rect& r)
    {
        int painted = 0;
        int all = 0;
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, picture.height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, picture.width); ++x, ++all)
                if (!colourNear(picture.at(x, y), clearColour, 3))
                    ++painted;
        return all == 0 ? 0.0 : static_cast<double>(painted) / all;
    }
    // Pixels within the area that are not the starting black, outside all the rectangles.
    static int paintedOutside(const Image& picture, const platform::Rect& area, const std::vector<platform::Rect>& rects)
    {
        int painted = 0;
        for (int y = std::max(area.top, 0); y < std::min(area.bottom, picture.height); ++y)
            for (int x = std::max(area.left, 0); x < std::min(area.right, picture.width); ++x) {
                const bool inside = std::any_of(rects.begin(), rects.end(), [&](const platform::Rect& r) {
                    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                });
                if (!inside && !colourNear(picture.at(x, y), clearColour, 3))
                    ++painted;
            }
        return painted;
    }
    static std::string rectText(const platform::Rect& r)
    {
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
            std::to_string(r.bottom);
    }

    static constexpr uint32_t clearColour = 0xff000000;
    // The test's own root; none while the screen is on the window manager's tree.
    std::shared_ptr<Window> root;
    const Window& tree() const { return root ? *root : *WindowManager::instance()->root(); }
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
    WindowManager::instance()->setVisualQuad(*dialogLook);
    // Hidden until its mode, as the game hands it over.
    missionDialog->show = false;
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
    screen->log->addLine("Bo was eliminated by Ada", {235, 232, 220});

    checkBriefing();

    // What each mode shows, one letter per mode from menus to loading (S shown): written out here
    // as the player must see it, not read from the screen.
    const char* const modeNames[] = {"menus", "missionDialog", "editTurn", "viewTurn", "gameEnded", "processing",
        "awaitingStart", "loading"};
    // The panels paint their whole rectangle with their backdrop, but for the game log, which is
    // only its lines of text.
    const struct {
        const char* name;
        std::shared_ptr<Window> panel;
        const char* modes;
        double minimumPainted;
    } panels[] = {
        {"menu background", background, "SHHHHHHH", 0.95},
        {"mission dialog", missionDialog, "HSHHHHHH", 0.95},
        {"players", screen->players, "HHSSSHHH", 0.95},
        {"game log", screen->log, "HSSSSHHH", 0.005},
        {"order menu", screen->orderMenu, "HHSHSHHH", 0.95},
        {"card tray", screen->cardTray, "HHSHSHHH", 0.95},
        {"gold clock", screen->goldClock, "HHSSSHHH", 0.95},
        {"game info", screen->info, "HHSSSHHH", 0.95},
        {"input prompt", screen->inputPrompt, "HHSHHHHH", 0.95},
        {"waiting to start", screen->waitingToStart, "HHHHHHSH", 0.95},
        {"results", screen->gameOver, "HHHHSHHH", 0.95},
        {"loading", screen->loading, "HHHHHHHS", 0.95},
    };
    for (const auto& p : panels)
        ASSERT_TRUE(p.panel) << p.name;
    const uint32_t loadingColour = argbOf(std::dynamic_pointer_cast<WindowColor>(screen->loading->visual)->color);
    const uint32_t backgroundColour = argbOf(std::dynamic_pointer_cast<WindowColor>(background->visual)->color);
    for (int mode = 0; mode < 8; ++mode) {
        SCOPED_TRACE(modeNames[mode]);
        screen->setMode(static_cast<GameUiMode>(mode));
        if (mode == static_cast<int>(GameUiMode::EditTurn))
            screen->pushPrompt("select priority target unit&press ESC to cancel");
        const Image picture = frame();
        ASSERT_EQ(picture.width, screenWidth);
        EXPECT_TRUE(test::saveTestPicture(std::string("rootscreen-") + modeNames[mode], picture.width, picture.height,
            picture.pixels));
        if (mode == static_cast<int>(GameUiMode::EditTurn))
            screen->popPrompt();

        // The screen-wide panels in their own colour, well inside the screen.
        const int samples[][2] = {{120, 300}, {400, 200}, {680, 420}, {400, 540}};
        for (const auto& at : samples) {
            const uint32_t pixel = picture.at(at[0], at[1]);
            if (mode == static_cast<int>(GameUiMode::Loading)) {
                EXPECT_TRUE(colourNear(pixel, loadingColour, 3)) << std::hex << pixel << " at " << at[0] << "," << at[1];
            } else if (mode == static_cast<int>(GameUiMode::Menus)) {
                EXPECT_TRUE(colourNear(pixel, backgroundColour, 3)) << std::hex << pixel << " at " << at[0] << "," << at[1];
            }
        }

        // Each panel of the mode is drawn over its own rectangle; where the others would stand,
        // clear of those, nothing is drawn.
        std::vector<platform::Rect> shown;
        for (const auto& p : panels) {
            if (p.modes[mode] != 'S')
                continue;
            const platform::Rect& r = p.panel->absoluteRect;
            shown.push_back(r);
            EXPECT_GE(paintedShare(picture, r), p.minimumPainted) << p.name << " " << rectText(r);
        }
        for (const auto& p : panels) {
            if (p.modes[mode] != 'S') {
                EXPECT_EQ(paintedOutside(picture, p.panel->absoluteRect, shown), 0) << p.name << " is drawn";
            }
        }
    }
}

TEST_F(RootScreenDrawingTest, PanelsBriefingAndResultsCoverTheHealthBarsAndFloatingTexts)
{
    ASSERT_NO_FATAL_FAILURE(loadOnTheManagersTree());
    screen->setMode(GameUiMode::GameEnded);
    const Image resultsAlone = frame();
    EXPECT_TRUE(test::saveTestPicture("rootscreen-gameOverAlone", resultsAlone.width, resultsAlone.height,
        resultsAlone.pixels));
    screen->setMode(GameUiMode::ViewTurn);
    screen->openBriefing();
    const Image hudAlone = frame();

    auto figure = std::make_shared<GameObject>();
    std::vector<std::unique_ptr<UnitDisplayClient>> displays;
    std::vector<std::shared_ptr<HealthBar>> bars;
    // A bar as a unit's display adds it, held at a place of the screen and shown.
    const auto barAt = [&](int x, int y) {
        std::shared_ptr<HealthBar> bar;
        ASSERT_TRUE(PersistableFactory::instance()->restore("ui/healthBar", bar)) << trace();
        auto display = std::make_unique<UnitDisplayClient>(figure, UnitDisplayClient::UnloadSwitch{});
        display->attachHealthBar(bar);
        bar->removeControllers();
        bar->setHitPoints(8, 10);
        bar->position = {x, y};
        bar->resetTransform();
        bar->setShown(true, true);
        displays.push_back(std::move(display));
        bars.push_back(bar);
    };
    const platform::Rect clock = screen->goldClock->absoluteRect;
    const platform::Rect briefing = screen->briefing->absoluteRect;
    barAt(clock.left + 20, clock.top + 20);
    barAt(briefing.left + 200, briefing.top + 200);
    barAt(screenWidth - 70, 300); // clear of every panel
    ASSERT_EQ(bars.size(), 3u);
    figure->showGold(30);
    std::shared_ptr<Window> gold;
    ASSERT_TRUE(tree().findChild("showGold", gold));
    // Held where it rose to, over the briefing.
    gold->removeControllers();
    gold->position = {briefing.left + 300, briefing.top + 300};
    gold->resetTransform();
    const Image during = frame();
    EXPECT_TRUE(test::saveTestPicture("rootscreen-barsUnderThePanels", during.width, during.height, during.pixels));

    // The bar in the open shows its hit points; the others and the text leave the gold clock and
    // the briefing as they were without them (the panels let a tenth and a twenty-fifth through).
    const uint32_t fill = argbOf(std::dynamic_pointer_cast<WindowColor>(bars[2]->progressBar->bar->visual)->color);
    const platform::Rect& shownFill = bars[2]->progressBar->bar->absoluteRect;
    EXPECT_TRUE(colourNear(during.at(shownFill.left + 2, (shownFill.top + shownFill.bottom) / 2), fill, 12));
    const auto unchangedWithin = [](const Image& picture, const Image& reference, platform::Rect r) {
        int differing = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (!colourNear(picture.at(x, y), reference.at(x, y), 24))
                    ++differing;
        return differing;
    };
    for (const auto& covered : {bars[0]->absoluteRect, bars[1]->absoluteRect, gold->absoluteRect})
        EXPECT_EQ(unchangedWithin(during, hudAlone, covered), 0) << covered.left << "," << covered.top;
    const auto& order = tree().getChildren();
    const auto place = [&](const std::shared_ptr<Window>& window) {
        return std::distance(order.begin(), std::find(order.begin(), order.end(), window));
    };
    for (const auto& window : {std::shared_ptr<Window>(bars[0]), std::shared_ptr<Window>(bars[1]), gold})
        EXPECT_LT(place(window), place(screen)) << window->name << " is drawn before the root screen";

    // Over the middle of the results before the game ends: the players column of the game state,
    // which the screen adds after its panels, a bar and the text. Once it has ended the results
    // look as they did alone, and the root screen stays where it was among the windows.
    screen->hideBriefing();
    const platform::Rect results = screen->gameOver->absoluteRect;
    const int centreX = (results.left + results.right) / 2;
    const int centreY = (results.top + results.bottom) / 2;
    screen->loadPlayersWindow({1, 2});
    ASSERT_TRUE(screen->players);
    screen->players->position = {centreX - 60, centreY - 40};
    screen->players->resetTransform();
    bars[1]->position = {centreX - 30, centreY + 40};
    bars[1]->resetTransform();
    gold->position = {centreX - 50, centreY + 70};
    gold->resetTransform();
    const Image beforeEnd = frame();
    EXPECT_TRUE(test::saveTestPicture("rootscreen-beforeGameOver", beforeEnd.width, beforeEnd.height, beforeEnd.pixels));
    const int shownAt[][2] = {{centreX, centreY - 40 + 30}, {centreX - 30 + 20, centreY + 40 + 6}};
    for (const auto& at : shownAt)
        EXPECT_FALSE(colourNear(beforeEnd.at(at[0], at[1]), resultsAlone.at(at[0], at[1]), 16)) << at[0] << "," << at[1];
    screen->setMode(GameUiMode::GameEnded);
    const Image ended = frame();
    EXPECT_TRUE(test::saveTestPicture("rootscreen-gameOverOnTop", ended.width, ended.height, ended.pixels));
    EXPECT_EQ(unchangedWithin(ended, resultsAlone, {results.left + 3, results.top + 3, results.right - 3, results.bottom - 3}), 0);
    EXPECT_EQ(tree().getChildren().back(), screen);

    displays.clear();
    for (const auto& window : tree().getChildren())
        window->markRemoved();
    WindowManager::instance()->update(0.0f);
}

// The selected unit's orders are shown with its details: they stand clear of the details, each
// button drawn in its own look and the window under the pointer at its middle, so that "Target"
// and "Unload" can be read and clicked.
// Both causes of the game's end can read "victory points": each is drawn after its own label, on
// a line of its own, where the results window shows them.
TEST_F(RootScreenDrawingTest, TheGameOverCausesAreDrawnAfterTheirLabels)
{
    ASSERT_NO_FATAL_FAILURE(loadOnTheManagersTree());
    screen->setMode(GameUiMode::GameEnded);
    HexState& state = *GameContext::instance()->editState;
    state.outcome.endCause = GameOutcome::EndCause::VictoryPoints;
    state.outcome.winCause = GameOutcome::WinCause::VictoryPoints;
    ASSERT_TRUE(screen->gameOver);
    screen->gameOver->fillResults(state);
    const Image picture = frame();
    EXPECT_TRUE(test::saveTestPicture("rootscreen-gameOverCauses", picture.width, picture.height, picture.pixels));

    const uint32_t ground = argbOf(std::dynamic_pointer_cast<WindowColor>(screen->gameOver->visual)->color);
    // The columns of a rectangle where the text differs from the window's ground.
    const auto inkColumns = [&](const platform::Rect& r) {
        std::vector<int> columns;
        for (int x = r.left; x < r.right; ++x)
            for (int y = r.top; y < r.bottom; ++y)
                if (!colourNear(picture.at(x, y), ground, 48)) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    for (const auto& [labelName, cause] : {std::pair{"endCauseLabel", screen->gameOver->endCause},
             std::pair{"winCauseLabel", screen->gameOver->winCause}}) {
        SCOPED_TRACE(labelName);
        std::shared_ptr<Window> label;
        ASSERT_TRUE(screen->gameOver->findChild(labelName, label));
        const std::vector<int> labelInk = inkColumns(label->absoluteRect);
        const std::vector<int> causeInk = inkColumns(cause->absoluteRect);
        ASSERT_GT(labelInk.size(), 20u) << "the label is drawn";
        ASSERT_GT(causeInk.size(), 20u) << "the cause is drawn";
        EXPECT_LT(labelInk.back(), causeInk.front()) << "the label comes first";
    }
    EXPECT_LE(screen->gameOver->endCause->absoluteRect.bottom, screen->gameOver->winCause->absoluteRect.top);
}

TEST_F(RootScreenDrawingTest, TheUnitsOrderButtonsStandClearOfItsDetailsDrawnAndClickable)
{
    ASSERT_TRUE(GameUi3::load(screen)) << trace();
    root = std::make_shared<Window>();
    root->size = {screenWidth, screenHeight};
    root->addChild(false, screen);
    root->layout({screenWidth, screenHeight}, screenRect);
    screen->setMode(GameUiMode::EditTurn);
    screen->showUnitPanels(true, true);
    const Image picture = frame();
    EXPECT_TRUE(test::saveTestPicture("rootscreen-unitOrders", picture.width, picture.height, picture.pixels));

    const platform::Rect& details = screen->unitDetails->absoluteRect;
    ASSERT_TRUE(screen->unitDetails->isShownInTree() && screen->unitOrders->isShownInTree());
    for (const char* name : {"clear", "target", "unload"}) {
        SCOPED_TRACE(name);
        std::shared_ptr<Window> found;
        ASSERT_TRUE(screen->unitOrders->findChild(name, found));
        const auto button = std::dynamic_pointer_cast<ButtonControl>(found);
        ASSERT_TRUE(button);
        const platform::Rect& r = button->absoluteRect;
        EXPECT_TRUE(r.right <= details.left || r.left >= details.right || r.bottom <= details.top || r.top >= details.bottom)
            << rectText(r) << " overlaps the details " << rectText(details);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= screenWidth && r.bottom <= screenHeight) << rectText(r);
        std::shared_ptr<Window> hit;
        root->hitTest({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, hit);
        EXPECT_EQ(hit, found) << (hit ? hit->name : std::string("nothing")) << " under its middle";
        // A corner clear of the caption shows one of its looks.
        const uint32_t corner = picture.at(r.left + 3, r.top + 3);
        bool ownLook = false;
        for (const auto& look : {button->enabledVisual, button->disabledVisual})
            if (const auto colour = std::dynamic_pointer_cast<WindowColor>(look))
                ownLook = ownLook || colourNear(corner, argbOf(colour->color), 6);
        EXPECT_TRUE(ownLook) << std::hex << corner;
    }
}

// A unit's rank over its health bar is its badge's picture, the one the unit's card shows, not a
// plain square of one colour: each badge has a light mark on a dark ground.
TEST_F(RootScreenDrawingTest, TheRanksOverAHealthBarAreTheirBadgesPictures)
{
    data.copyBundled("textures");
    root = std::make_shared<Window>();
    root->size = {screenWidth, screenHeight};
    std::shared_ptr<HealthBar> bar;
    ASSERT_TRUE(PersistableFactory::instance()->restore("ui/healthBar", bar)) << trace();
    bar->position = {100, 100};
    root->addChild(false, bar);
    root->layout({screenWidth, screenHeight}, screenRect);
    bar->setHitPoints(8, 10);
    const std::vector<std::string> ranks{"hero", "veteran", "legend"};
    bar->showBuffs(ranks);
    const Image picture = frame();
    EXPECT_TRUE(test::saveTestPicture("rootscreen-rankBadges", picture.width, picture.height, picture.pixels));
    ASSERT_EQ(bar->icons.size(), ranks.size());
    for (size_t i = 0; i < ranks.size(); ++i) {
        SCOPED_TRACE(ranks[i]);
        const platform::Rect& r = bar->icons[i]->absoluteRect;
        ASSERT_EQ(r.right - r.left, 24);
        int light = 0;
        int dark = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const uint32_t p = picture.at(x, y);
                const int sum = static_cast<int>((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff));
                light += sum > 330 ? 1 : 0;
                dark += sum < 150 ? 1 : 0;
            }
        EXPECT_GT(light, 30) << "the badge's mark";
        EXPECT_GT(dark, 150) << "the badge's ground";
    }
}

} // namespace rootScreenDrawingTest
} // namespace vx
