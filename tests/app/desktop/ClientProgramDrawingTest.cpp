// The client program on Mesa (SDL's offscreen driver), started from its command line as main
// starts it, each frame read back from the window's back buffer: its first frame (the login
// page's background colour, as soon as the device is made), its first screen's (the login page over the
// menu background), and "--map outpost" played to turn 2's editing (the map in sight between
// the root screen's panels, the headquarters standing out from the open ground of its tile). Each
// frame goes to the test-output folder.
#include "../ClientPlayer.h"
#include "../ClientRun.h"
#include "../LocalGameStates.h"
#include "../OnlineGameServer.h"
#include "../OnlinePlayer.h"
#include "ScreenDrawingTest.h"
#include "support/OffscreenDesktop.h"
#include "support/PacedManualClock.h"

#include "app/game/GameFlowState.h"
#include "app/screens/GameUi3.h"
#include "app/screens/Home2.h"
#include "app/screens/Login.h"
#include "app/screens/UnitMenuItem2.h"
#include "app/game/PlaceUnitHandler.h"
#include "brask/InputHandlerStack.h"
#include "brask/Camera.h"
#include "game/GameObject.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/Image.h"
#include "graphics/ImageDecoder.h"
#include "graphics/Renderer.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/headless/HeadlessDebugOutput.h"
#include "platform/headless/HeadlessMessageBox.h"
#include "support/DrawingTest.h"
#include "support/HexPixel.h"
#include "support/ImageFiles.h"
#include "support/KeyCodes.h"
#include "ui/ButtonControl.h"
#include "ui/LogControl.h"
#include "ui/ScreenRect.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/Player.h"
#include "world/Unit.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vx::test {
namespace clientProgramDrawingTest {

// The sum of the three channels' differences.
int difference(uint32_t a, uint32_t b)
{
    int sum = 0;
    for (const int shift : {16, 8, 0})
        sum += std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff));
    return sum;
}

class ClientProgramDrawingTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        // The client opens its own window and device, as the program does: the fixture's window
        // goes with fresh desktop services, since a second open of the main window is refused.
        Device::instance()->release();
        platform::Platform::select(platform::Backend::Desktop);
        keepProgramsBesideTheProgram();
        auto& p = platform::Platform::instance();
        p.setMessageBox(std::make_unique<platform::HeadlessMessageBox>());
        p.setDebugOutput(std::make_unique<platform::HeadlessDebugOutput>());
        auto clock = std::make_unique<PacedManualClock>();
        clock_ = clock.get();
        p.setClock(std::move(clock));
        run.begin();
        // A window rather than the full screen: the offscreen driver's screen is no larger.
        p.settingsStore().set("fullscreen", platform::SettingsValue::ofNumber(0));
    }
    void TearDown() override
    {
        run.end();
        DrawingTest::TearDown();
    }

    // The window's picture as the last frame left it, saved as a PNG.
    Image frame(const std::string& name)
    {
        const platform::Rect client = platform::Platform::instance().window().clientRect();
        Image picture;
        picture.width = client.width();
        picture.height = client.height();
        EXPECT_EQ(device().getBackBufferData(picture.pixels), platform::GraphicsResult::Ok);
        savePicture(picture, name);
        return picture;
    }
    // Passes of the main loop, 0.1 s apart.
    void passes(int count)
    {
        for (int i = 0; i < count; ++i) {
            clock_->advanceUs(100000);
            ASSERT_TRUE(run.client->runPass());
        }
    }
    // The frame pixel of the middle of a hex on the ground.
    static std::pair<int, int> pixelOf(const HexCoord& hex, const Image& picture)
    {
        auto& terrain = dynamic_cast<HexTerrain&>(*World::instance()->terrain);
        const Vector2 c = terrain.transform.hexToWorld(hex);
        const Vector3 ndc = currentCamera->project({c.x, terrain.groundHeight(c, false), c.y});
        return {static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * static_cast<float>(picture.width))),
            static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * static_cast<float>(picture.height)))};
    }
    // Whether a window that draws lies over the point: the windows of the tree that are shown and
    // have a look, but not those about as large as the screen (the root screen, the background).
    static bool underAWindow(const Window& window, int x, int y, const Image& picture)
    {
        for (const auto& child : window.getChildren()) {
            if (!child->show)
                continue;
            const platform::Rect& r = child->absoluteRect;
            const bool wholeScreen = r.width() * 10 >= picture.width * 9 && r.height() * 10 >= picture.height * 9;
            if (child->visual && !wholeScreen && x >= r.left - 2 && x < r.right + 2 && y >= r.top - 2 && y < r.bottom + 2)
                return true;
            if (underAWindow(*child, x, y, picture))
                return true;
        }
        return false;
    }

    // "(left, top, right, bottom)", for a failure's message.
    static std::string text(const platform::Rect& r)
    {
        return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
               std::to_string(r.bottom) + ")";
    }

    // The share of the picture, outside the windows, that shows the void beyond the map.
    static double voidShare(const Image& picture)
    {
        int open = 0;
        int black = 0;
        for (int y = 0; y < picture.height; y += 4)
            for (int x = 0; x < picture.width; x += 4) {
                if (underAWindow(*WindowManager::instance()->root(), x, y, picture))
                    continue;
                ++open;
                black += colourNear(picture.at(x, y), 0xff000000u, 6) ? 1 : 0;
            }
        return open == 0 ? 1.0 : static_cast<double>(black) / open;
    }

    // The program started without a login against that server, its window shown, and logged in
    // from the login page: at the home screen.
    void startLoggedIn(OnlineGameServer& server, OnlinePlayer& player)
    {
        ASSERT_TRUE(server.pointClientHere());
        ASSERT_TRUE(run.start({})) << trace();
        player.showWindow();
        ASSERT_TRUE(player.waitUntil(OnlinePlayer::loginShown)) << trace();
        ASSERT_TRUE(player.logIn("ann", "given-Secret")) << ClientPlayer::under();
        ASSERT_TRUE(player.waitUntil(OnlinePlayer::homeShown)) << trace();
    }

    // startLoggedIn, the server then answering for ann's game with bob at that turn (its state
    // made with the client's own unit table).
    void startWithGameAtTurn(OnlineGameServer& server, OnlinePlayer& player, int turn)
    {
        ASSERT_NO_FATAL_FAILURE(startLoggedIn(server, player));
        LocalGameStates states;
        ASSERT_TRUE(states.make(OnlineGameServer::ann, OnlineGameServer::bob, turn)) << trace();
        server.setReply("GetPlayerGameState", states.reply(turn, OnlineGameServer::serverNow + 600));
    }

    ClientRun run;
    platform::ManualClock* clock_ = nullptr;
};

TEST_F(ClientProgramDrawingTest, TheWindowShowsTheLoginBackgroundsColourAsSoonAsItsDeviceIsMade)
{
    // The start-up's steps as run takes them: the window shows its first frame once the device is
    // made, before the rest of start-up.
    ClientStartUp& client = run.make({});
    ASSERT_TRUE(client.openWindow()) << trace();
    ASSERT_TRUE(client.openDevice()) << trace();
    EXPECT_TRUE(GameFlowState::instance()->rootScreen == nullptr) << "nothing of the client is built yet";
    const Image early = frame("firstFrame");
    ASSERT_GE(early.width, 640);
    ASSERT_GE(early.height, 480);

    ASSERT_TRUE(client.initializeClient()) << trace();
    const auto& screen = GameFlowState::instance()->rootScreen;
    ASSERT_TRUE(screen && screen->background) << trace();
    const uint32_t backgroundColour = 0xff000000u | rgbOf(screen->background->visual);
    int off = 0;
    for (int y = 0; y < early.height; y += 7)
        for (int x = 0; x < early.width; x += 7)
            off += colourNear(early.at(x, y), backgroundColour, 2) ? 0 : 1;
    EXPECT_EQ(off, 0) << std::hex << early.at(0, 0) << " beside " << backgroundColour;

    // The first screen's frame follows at the same size: the login page over its background, the
    // same colour.
    client.showWindow();
    ASSERT_TRUE(client.runPass());
    const Image first = frame("firstScreen");
    EXPECT_EQ(first.width, early.width);
    EXPECT_EQ(first.height, early.height);
    EXPECT_TRUE(colourNear(first.at(2, 2), backgroundColour, 4)) << std::hex << first.at(2, 2);
}

// The window resized while another program has the focus (a tiling desktop does that): the
// device follows at once, and the next frame fills the whole window to its far corner.
TEST_F(ClientProgramDrawingTest, AWindowResizedWhileInactiveIsFilledToItsCorners)
{
    ASSERT_TRUE(run.start({})) << trace();
    run.client->showWindow();
    ASSERT_NO_FATAL_FAILURE(passes(3));
    auto& window = dynamic_cast<platform::DesktopWindow&>(platform::Platform::instance().window());
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = SDL_GetWindowID(window.sdlWindow());
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&lost), 1) << SDL_GetError();
    ASSERT_NO_FATAL_FAILURE(passes(2));
    ASSERT_FALSE(run.client->app->active);

    const platform::Rect before = window.clientRect();
    window.place({0, 0, before.width() + 96, before.height() + 64});
    // An inactive game draws a frame in 0.2 s: enough passes for the event and a frame after it.
    ASSERT_NO_FATAL_FAILURE(passes(6));
    const platform::Rect client = window.clientRect();
    ASSERT_EQ(client.width(), before.width() + 96) << "the driver took the new size";
    EXPECT_EQ(device().presentParameters().backBufferWidth, client.width());
    EXPECT_EQ(device().presentParameters().backBufferHeight, client.height());
    const Image picture = frame("resizedInactive");
    const auto& screen = GameFlowState::instance()->rootScreen;
    ASSERT_TRUE(screen && screen->background) << trace();
    const uint32_t backgroundColour = 0xff000000u | rgbOf(screen->background->visual);
    for (const auto& [x, y] : {std::pair{picture.width - 3, 2}, std::pair{picture.width - 3, picture.height - 3},
             std::pair{2, 2}})
        EXPECT_TRUE(colourNear(picture.at(x, y), backgroundColour, 4))
            << "at " << x << ", " << y << ": " << std::hex << picture.at(x, y);
}

TEST_F(ClientProgramDrawingTest, TheFirstScreenShowsTheLoginPageOverTheMenuBackground)
{
    ASSERT_TRUE(run.start({})) << trace();
    run.client->showWindow();
    // Nobody logged in: the start-up pushed the login page, and a frame is drawn by a pass.
    ASSERT_TRUE(run.client->runPass());
    std::shared_ptr<Login> login;
    ASSERT_TRUE(run.passUntil(*clock_, [&] { return (login = ClientRun::shown<Login>()) && login->show; }, 20))
        << trace();
    const Image picture = frame("first");
    ASSERT_GE(picture.width, 640) << "a window of the game's size";
    ASSERT_GE(picture.height, 480);

    // The root screen in its menus' mode, the login page over the menu background.
    const auto& screen = GameFlowState::instance()->rootScreen;
    ASSERT_TRUE(screen && screen->background) << trace();
    EXPECT_EQ(screen->currentMode(), GameUiMode::Menus);
    const uint32_t backgroundColour = 0xff000000u | rgbOf(screen->background->visual);
    ASSERT_NE(backgroundColour, 0xFFFFFFFFu);
    const platform::Rect& page = login->absoluteRect;
    ASSERT_TRUE(page.left > 0 && page.top > 0 && page.right < picture.width && page.bottom < picture.height)
        << "the page lies inside the window";
    int outside = 0;
    int outsideOnBackground = 0;
    for (int y = 8; y < picture.height - 8; y += 16)
        for (int x = 8; x < picture.width - 8; x += 16) {
            const bool onBackground = colourNear(picture.at(x, y), backgroundColour, 4);
            if (x >= page.left && x < page.right && y >= page.top && y < page.bottom) {
                EXPECT_FALSE(onBackground) << "the page covers (" << x << ", " << y << ")";
            } else {
                ++outside;
                outsideOnBackground += onBackground ? 1 : 0;
            }
        }
    EXPECT_GT(outsideOnBackground, outside / 2) << trace();

    // The page's own colour, in its bottom left corner where no child lies.
    const uint32_t pageColour = picture.at(page.left + 3, page.bottom - 3);
    EXPECT_FALSE(colourNear(pageColour, backgroundColour, 4)) << std::hex << pageColour;

    // The two fields: their dark boxes, the caret in the focused user name as it blinks.
    ASSERT_TRUE(login->username && login->password);
    for (const auto& [field, boxName] : {std::pair{login->username, "usernameBox"}, std::pair{login->password, "passwordBox"}}) {
        std::shared_ptr<Window> box;
        ASSERT_TRUE(login->findChild(boxName, box)) << boxName;
        const uint32_t boxColour = 0xff000000u | rgbOf(box->visual);
        const platform::Rect& r = field->absoluteRect;
        ASSERT_GT(r.width(), 0);
        const InkBox dark = inkWithin(picture, r, [&](uint32_t argb) { return colourNear(argb, boxColour, 4); });
        EXPECT_GT(dark.count, r.width() * r.height() * 8 / 10) << field->name << " shows its box";
        EXPECT_FALSE(colourNear(boxColour, pageColour, 4)) << boxName;
    }
    EXPECT_EQ(WindowManager::instance()->focus(), login->username);
    ASSERT_TRUE(login->username->cursor);
    const Window& caret = *login->username->cursor;
    const uint32_t caretColour = 0xff000000u | rgbOf(caret.visual);
    const InkBox caretInk =
        inkWithin(picture, login->username->absoluteRect, [&](uint32_t argb) { return colourNear(argb, caretColour, 8); });
    EXPECT_EQ(caretInk.count > 0, caret.show) << caretInk.count;

    // Every label and button: its text in light ink; the buttons on their own colour.
    for (const char* name : {"title", "usernameLabel", "passwordLabel"}) {
        std::shared_ptr<Window> label;
        ASSERT_TRUE(login->findChild(name, label)) << name;
        EXPECT_GT(inkWithin(picture, label->absoluteRect).count, 20) << name;
    }
    std::vector<std::shared_ptr<Window>> buttons{login->rememberPassword, login->loginButton};
    for (const char* name : {"createAccount", "forgotPassword", "exit"}) {
        std::shared_ptr<Window> button;
        ASSERT_TRUE(login->findChild(name, button)) << name;
        buttons.push_back(button);
    }
    for (const auto& button : buttons) {
        ASSERT_TRUE(button);
        const std::string& name = button->name;
        const platform::Rect& r = button->absoluteRect;
        const InkBox text = inkWithin(picture, r);
        EXPECT_GT(text.count, 20) << name;
        // The text in the middle of the button.
        EXPECT_GT(text.left, r.left + 4) << name;
        EXPECT_LT(text.right, r.right - 4) << name;
        const uint32_t fill = picture.at(r.left + 3, r.top + 3);
        EXPECT_FALSE(colourNear(fill, pageColour, 8) || colourNear(fill, backgroundColour, 8))
            << name << ": " << std::hex << fill;
    }
}

TEST_F(ClientProgramDrawingTest, MapOutpostIsDrawnInTurnEditing)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    run.client->showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    // The camera settles over the headquarters.
    ASSERT_NO_FATAL_FAILURE(passes(20));
    const Image picture = frame("outpostTurn2");
    ASSERT_GE(picture.width, 640);
    // The front page's picture of turn editing is this one.
    EXPECT_TRUE(saveDocumentPicture("turn-editing", picture.width, picture.height, picture.pixels));

    const auto& screen = GameFlowState::instance()->rootScreen;
    ASSERT_TRUE(screen && screen->background && screen->loading);
    EXPECT_EQ(screen->currentMode(), GameUiMode::EditTurn);
    // The player counts his turns from the first after the deck's: the game's turn 2 is his turn 1,
    // in the information panel and in the game event alike.
    ASSERT_TRUE(screen->info && screen->info->turnText && screen->gameEventText);
    EXPECT_EQ(screen->info->turnText->text, "Turn: 1 [" + std::to_string(GameContext::instance()->gameId) + "]");
    EXPECT_EQ(screen->gameEventText->text, "Entering Turn 1");
    EXPECT_GT(inkWithin(picture, screen->info->turnText->absoluteRect).count, 20);
    // The map in the middle of the screen: neither the menu background nor the loading panel.
    const uint32_t backgroundColour = 0xff000000u | rgbOf(screen->background->visual);
    const uint32_t loadingColour = 0xff000000u | rgbOf(screen->loading->visual);
    const uint32_t middle = picture.at(picture.width / 2, picture.height / 2);
    EXPECT_FALSE(colourNear(middle, backgroundColour, 4) || colourNear(middle, loadingColour, 4) ||
                 colourNear(middle, 0xff000000u, 4))
        << std::hex << middle;

    // The headquarters against an open hex of the same ground that the player sees.
    HexState& edit = *GameContext::instance()->editState;
    const Player* me = edit.findPlayer(GameFlowState::localPlayerId());
    ASSERT_NE(me, nullptr);
    std::shared_ptr<Unit> headquarters;
    ASSERT_TRUE(edit.findUnit(me->hqId, headquarters));
    const MapHex& ground = currentMap()->hexes.at(headquarters->position);
    const auto inSight = [&](const HexCoord& hex) {
        const auto [x, y] = pixelOf(hex, picture);
        return x >= 3 && y >= 3 && x < picture.width - 3 && y < picture.height - 3 &&
               !underAWindow(*WindowManager::instance()->root(), x, y, picture);
    };
    ASSERT_TRUE(inSight(headquarters->position)) << "the camera looks at the headquarters";
    std::optional<HexCoord> open;
    for (const auto& [hex, contents] : currentMap()->hexes) {
        bool occupied = false;
        for (const auto& unit : edit.units)
            occupied = occupied || unit->position == hex;
        if (!occupied && contents.tile == ground.tile && contents.height == ground.height &&
            edit.canPlayerSeeHex(me->id, hex) && inSight(hex)) {
            open = hex;
            break;
        }
    }
    ASSERT_TRUE(open) << "no open hex of the headquarters' ground in sight";
    const auto [hx, hy] = pixelOf(headquarters->position, picture);
    const auto [ox, oy] = pixelOf(*open, picture);
    EXPECT_GT(difference(picture.at(hx, hy), picture.at(ox, oy)), 40)
        << std::hex << picture.at(hx, hy) << " " << picture.at(ox, oy);
    EXPECT_FALSE(colourNear(picture.at(ox, oy), backgroundColour, 4) || colourNear(picture.at(ox, oy), 0xff000000u, 4))
        << "the ground is drawn: " << std::hex << picture.at(ox, oy);

    // A quit message ends the loop with code 0.
    platform::Platform::instance().window().postQuit();
    EXPECT_FALSE(run.client->runPass());
    EXPECT_EQ(run.client->finish(), 0);
}

TEST_F(ClientProgramDrawingTest, TheHelpIsDrawnOverTheGameWithItsTextAndGoesWhenClosed)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    ASSERT_NO_FATAL_FAILURE(passes(20));

    ASSERT_TRUE(player.click("gameUi/orderMenu/help")) << ClientPlayer::under();
    ASSERT_TRUE(player.passes(10));
    const auto help = ClientPlayer::find("gameUi/helpPanel");
    const auto text = ClientPlayer::find("gameUi/helpPanel/helpText");
    const auto close = ClientPlayer::find("gameUi/helpPanel/helpClose");
    ASSERT_TRUE(help && text && close && help->isShownInTree()) << trace();
    const Image open = frame("helpOpen");
    // The panel is opaque: its own colour in a corner where no child lies, the map not through it.
    const uint32_t panelColour = 0xff000000u | rgbOf(help->visual);
    const platform::Rect& r = help->absoluteRect;
    ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= open.width && r.bottom <= open.height);
    EXPECT_TRUE(colourNear(open.at(r.left + 4, r.bottom - 4), panelColour, 4)) << std::hex << open.at(r.left + 4, r.bottom - 4);
    // Lines of text down the panel, and the button's label.
    const InkBox ink = inkWithin(open, text->absoluteRect);
    EXPECT_GT(ink.count, 2000) << "the help text";
    EXPECT_GT(ink.bottom - ink.top, 100) << "many lines";
    EXPECT_GT(inkWithin(open, close->absoluteRect).count, 20) << "the close button's label";

    ASSERT_TRUE(player.click(close)) << ClientPlayer::under();
    ASSERT_TRUE(player.passes(10));
    const Image closed = frame("helpClosed");
    EXPECT_FALSE(colourNear(closed.at(r.left + 4, r.bottom - 4), panelColour, 4)) << "the panel is gone";
    EXPECT_LT(inkWithin(closed, text->absoluteRect).count, ink.count / 4);
}

// A long line of the game log, wrapped upward, stays in the log's own corner: on a 1024-pixel
// screen the card bar stands beside the log in its rows, and the line wraps short of it. Every
// pixel of the card bar is as it was before the line came; the line itself is drawn.
TEST_F(ClientProgramDrawingTest, ALongGameLogLineLeavesTheCardBarUntouched)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    // The pointer away from the cards: a card under it would show large over the bar.
    player.moveTo(ScreenRect::instance()->rect().left + 600, ScreenRect::instance()->rect().top + 150);
    const auto bar = ClientPlayer::find("gameUi/cardTray");
    const auto log = ClientPlayer::find("gameUi/chatlog");
    ASSERT_TRUE(bar && bar->isShownInTree() && log && log->isShownInTree()) << trace();
    const platform::Rect b = bar->absoluteRect;
    const platform::Rect l = log->absoluteRect;
    ASSERT_TRUE(b.left < l.right && b.top < l.bottom && b.bottom > l.top) << "the bar stands beside the log in its rows";
    const auto sameWithin = [](const Image& one, const Image& other, const platform::Rect& r, int tolerance) {
        int differ = 0;
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, one.height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, one.width); ++x)
                differ += difference(one.at(x, y), other.at(x, y)) > tolerance ? 1 : 0;
        return differ;
    };
    // The turn's opening flight over: two frames a second apart show the bar alike.
    Image before;
    for (int tries = 0; tries < 30; ++tries) {
        ASSERT_NO_FATAL_FAILURE(passes(10));
        Image now = frame("gameLogBefore");
        const bool still = !before.pixels.empty() && sameWithin(before, now, b, 0) == 0;
        before = std::move(now);
        if (still)
            break;
    }

    GameLogger::instance()->log("Your Headquarters stands on that hex and cannot move: choose another hex.");
    ASSERT_NO_FATAL_FAILURE(passes(3));
    const Image after = frame("gameLogLongLine");
    EXPECT_EQ(sameWithin(before, after, b, 0), 0) << "the log's line drawn over the card bar";
    EXPECT_GT(sameWithin(before, after, l, 60), 40) << "the line is not drawn";
}

// Left alone, the turn's frame is the same pass after pass: it is neither drawn nor presented
// again and the window keeps its picture. A click changes what the frame shows, and the frames
// drawn after it show the help it opened.
TEST_F(ClientProgramDrawingTest, AnUnchangingTurnIsNotDrawnAgainUntilAClickChangesIt)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    const Renderer& renderer = *Renderer::instance();
    // The camera settles, the greeting of the turn fades and the income's text goes: then the
    // frames stop changing. Some of those change only now and then, so wait for three seconds'
    // passes in a row that are all skipped.
    uint64_t skipped = renderer.framesSkipped();
    int stillInARow = 0;
    ASSERT_TRUE(player.passUntil([&] {
        stillInARow = renderer.framesSkipped() > skipped ? stillInARow + 1 : 0;
        skipped = renderer.framesSkipped();
        return stillInARow >= 90;
    }, 1800)) << "the frames never stopped changing";
    const Image idle = frame("idleTurn");
    skipped = renderer.framesSkipped();
    ASSERT_TRUE(player.passes(30));
    EXPECT_EQ(renderer.framesSkipped() - skipped, 30u) << "a second of passes where nothing changes";
    EXPECT_TRUE(frame("idleTurnLater").pixels == idle.pixels);

    ASSERT_TRUE(player.click("gameUi/orderMenu/help")) << ClientPlayer::under();
    const auto help = ClientPlayer::find("gameUi/helpPanel");
    ASSERT_TRUE(player.passUntil([&] { return help && help->isShownInTree(); }, 30)) << trace();
    ASSERT_TRUE(player.passes(10));
    const Image helped = frame("helpAfterIdle");
    const platform::Rect& r = help->absoluteRect;
    EXPECT_FALSE(colourNear(idle.at(r.left + 4, r.bottom - 4), helped.at(r.left + 4, r.bottom - 4), 4));
    EXPECT_TRUE(colourNear(helped.at(r.left + 4, r.bottom - 4), 0xff000000u | rgbOf(help->visual), 4))
        << std::hex << helped.at(r.left + 4, r.bottom - 4);
}

// On the login page the caret's blink is what changes: every pass that shows or hides the caret
// is drawn, with the caret as it now stands, and the passes between are not drawn.
TEST_F(ClientProgramDrawingTest, TheCaretsBlinkDrawsTheFramesItChangesAndNoOthers)
{
    ASSERT_TRUE(run.start({})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    std::shared_ptr<Login> login;
    ASSERT_TRUE(player.passUntil([&] { return (login = ClientRun::shown<Login>()) && login->show; }, 20)) << trace();
    ASSERT_TRUE(login->username && login->username->cursor);
    ASSERT_TRUE(player.passes(30));
    const Window& caret = *login->username->cursor;
    const uint32_t caretColour = 0xff000000u | rgbOf(caret.visual);
    const Renderer& renderer = *Renderer::instance();
    int drawn = 0;
    int toggles = 0;
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        const bool shown = caret.show;
        const uint64_t skipped = renderer.framesSkipped();
        ASSERT_TRUE(player.pass());
        const bool wasDrawn = renderer.framesSkipped() == skipped;
        drawn += wasDrawn ? 1 : 0;
        if (caret.show == shown)
            continue;
        ++toggles;
        EXPECT_TRUE(wasDrawn) << "the caret turned " << (caret.show ? "on" : "off");
        const Image picture = frame("caret" + std::to_string(toggles));
        const InkBox ink = inkWithin(picture, login->username->absoluteRect,
                                     [&](uint32_t argb) { return colourNear(argb, caretColour, 8); });
        EXPECT_EQ(ink.count > 0, caret.show) << ink.count;
    }
    EXPECT_GE(toggles, 4) << "two seconds of a caret blinking twice a second";
    EXPECT_EQ(drawn, toggles) << "only the passes that turned the caret on or off were drawn";
}

// Online, a game joined before its start is scheduled: the waiting panel's heading and its "Exit"
// are drawn in their own light colours over the panel, and so is "Creating Game" when the server
// starts creating it.
TEST_F(ClientProgramDrawingTest, AGameWaitingToStartShowsItsTextsInTheirLightColours)
{
    OnlineGameServer server;
    OnlinePlayer player(run, *clock_);
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(server, player));
    ASSERT_EQ(player.joinFromTheResumePage(), OnlineGameServer::gameId) << ClientPlayer::under();
    ASSERT_TRUE(player.waitUntil([] { return ClientPlayer::isShown("waitingToStart/heading"); })) << trace();
    ASSERT_TRUE(player.passes(10));

    const auto panel = ClientPlayer::find("waitingToStart");
    const auto heading = ClientPlayer::find("waitingToStart/heading");
    const auto exit = ClientPlayer::find("waitingToStart/exit");
    ASSERT_TRUE(panel && heading && exit);
    const Image waiting = frame("waitingToStart");
    const platform::Rect& r = panel->absoluteRect;
    ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= waiting.width && r.bottom <= waiting.height);
    EXPECT_TRUE(colourNear(waiting.at(r.left + 4, r.bottom - 4), 0xff000000u | rgbOf(panel->visual), 4))
        << "the panel in its colour: " << std::hex << waiting.at(r.left + 4, r.bottom - 4);
    EXPECT_GT(inkWithin(waiting, heading->absoluteRect).count, 100) << "the heading";
    EXPECT_GT(inkWithin(waiting, exit->absoluteRect).count, 20) << "the button's label";

    server->pushValue("TurnProcessingStarted", wire::i(OnlineGameServer::gameId));
    ASSERT_TRUE(player.waitUntil([] {
        return ClientPlayer::isShown("gameEventText") && ClientPlayer::text("gameEventText") == "Creating Game";
    })) << trace();
    ASSERT_TRUE(player.passes(3));
    const Image creating = frame("creatingGame");
    // Its ink is light yellow: red and green high.
    const auto yellow = [](uint32_t argb) { return (argb >> 16 & 0xFF) > 0x90 && (argb >> 8 & 0xFF) > 0x90; };
    EXPECT_GT(inkWithin(creating, ClientPlayer::find("gameEventText")->absoluteRect, yellow).count, 100)
        << "Creating Game";
}

// After a login the program shows the home screen with the task bar along its top edge, drawn in
// its own colour above the page. The front page's picture of the home screen is this one.
TEST_F(ClientProgramDrawingTest, AfterALoginTheTaskBarRunsAlongTheTopOfTheHomeScreen)
{
    OnlineGameServer server;
    OnlinePlayer player(run, *clock_);
    ASSERT_NO_FATAL_FAILURE(startLoggedIn(server, player));
    // The player's records, as a server sends them after the login.
    using namespace wire;
    server->pushValue("PlayerStats", st({{"rank", i(4)}, {"xp", i(1500)}, {"rankXp", i(1000)}, {"nextRankXp", i(2000)},
        {"extraDeckSlots", i(1)}, {"constructedRating", "<value><double>1500</double></value>"}}));
    server->pushValue("PlayerInventory",
        st({{"cards", st({{"skyhook", i(2)}, {"barrage", i(1)}})}, {"packs", st({{"basic", i(3)}})}, {"points", i(120)},
            {"decks", arr({st({{"name", s("One")}, {"cards", arr({s("skyhook")})}})})}}));
    ASSERT_TRUE(player.waitUntil([] {
        const auto home = OnlinePlayer::topPage<Home2>();
        return home && home->pointsBtn && home->pointsBtn->getText() == "120";
    }, 600)) << trace();
    ASSERT_TRUE(player.passes(20));
    const auto bar = ClientPlayer::find("taskbarPanel");
    ASSERT_TRUE(bar && bar->isShownInTree()) << ClientPlayer::under();
    const Image picture = frame("homeAfterLogin");
    const platform::Rect& b = bar->absoluteRect;
    EXPECT_EQ(b.top, 0) << "the bar along the top edge";
    EXPECT_LT(b.bottom, picture.height / 4);
    const uint32_t barPixel = picture.at(b.left + 1, b.top + 1);
    EXPECT_TRUE(colourNear(barPixel, 0xff000000u | rgbOf(bar->visual), 14)) << std::hex << barPixel;
    EXPECT_TRUE(saveDocumentPicture("home-screen", picture.width, picture.height, picture.pixels));
}

// In an online game the task bar lies along the bottom edge under the game's panels: the order
// menu's "Exit" is drawn in its own look where the bar would cover it, the bar is still drawn below,
// and the pointer at the button's middle is over the button.
TEST_F(ClientProgramDrawingTest, TheOrderMenusExitIsDrawnAboveTheTaskBarInAnOnlineGame)
{
    OnlineGameServer server;
    OnlinePlayer player(run, *clock_);
    ASSERT_NO_FATAL_FAILURE(startWithGameAtTurn(server, player, 2));
    ASSERT_EQ(player.joinFromTheResumePage(), OnlineGameServer::gameId) << ClientPlayer::under();
    ASSERT_TRUE(player.waitUntil([&] {
        return run.client->app->clientState() == ClientState::EditTurn && GameContext::instance()->turnNumber == 2;
    }, 1500)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    ASSERT_TRUE(player.passes(10));

    const auto exit = ClientPlayer::find<ButtonControl>("gameUi/orderMenu/exit");
    const auto bar = ClientPlayer::find("taskbarPanel");
    ASSERT_TRUE(exit && exit->isShownInTree() && bar && bar->isShownInTree());
    const Image picture = frame("onlineOrderMenu");
    const platform::Rect& r = exit->absoluteRect;
    const platform::Rect& b = bar->absoluteRect;
    ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= picture.width && r.bottom <= picture.height);
    EXPECT_EQ(b.bottom, picture.height) << "the bar along the bottom edge";
    EXPECT_LE(r.bottom, b.top) << "the button above the bar";
    // A corner of the button clear of its caption; the bar's own colour (nearly opaque over the map)
    // at its top left corner, clear of its buttons.
    const uint32_t corner = picture.at(r.left + 3, r.bottom - 3);
    EXPECT_TRUE(colourNear(corner, 0xff000000u | rgbOf(exit->enabledVisual), 6)) << std::hex << corner;
    const uint32_t barPixel = picture.at(b.left + 1, b.top + 1);
    EXPECT_TRUE(colourNear(barPixel, 0xff000000u | rgbOf(bar->visual), 14)) << std::hex << barPixel;
    EXPECT_TRUE(ClientPlayer::windowAt((r.left + r.right) / 2, (r.top + r.bottom) / 2) == exit)
        << ClientPlayer::atMiddleOf("gameUi/orderMenu/exit");
}

// On the deck page the player's cards arrive after the page: the deck selector they bring, opened
// while the game menu is up, is drawn under the menu, whose Resume stays in sight and in reach.
TEST_F(ClientProgramDrawingTest, TheGameMenuStaysOverTheDeckSelectorThatArrivesWhileItIsOpen)
{
    OnlineGameServer server;
    OnlinePlayer player(run, *clock_);
    ASSERT_NO_FATAL_FAILURE(startWithGameAtTurn(server, player, 1));
    server.hold("GetPlayerInventory");
    ASSERT_EQ(player.joinFromTheResumePage(), OnlineGameServer::gameId) << ClientPlayer::under();
    ASSERT_TRUE(player.waitUntil([&] { return ClientPlayer::isShown("currentDeckDlg/back"); }, 1500)) << trace();
    player.press(escapeKey);
    ASSERT_TRUE(player.waitUntil([&] { return ClientPlayer::isShown("inGameMenu/resume"); }, 30)) << trace();
    ASSERT_TRUE(player.waitUntil([&] { return server.served("GetPlayerInventory") == 1; }, 300)) << trace();
    server.release("GetPlayerInventory");
    ASSERT_TRUE(player.waitUntil([&] { return ClientPlayer::isShown("deckSelector"); }, 300)) << trace();
    ASSERT_TRUE(player.passes(10));

    const auto resume = ClientPlayer::find<ButtonControl>("inGameMenu/resume");
    const auto selector = ClientPlayer::find("deckSelector");
    ASSERT_TRUE(resume && resume->isShownInTree() && selector && selector->isShownInTree());
    const Image picture = frame("gameMenuOverDeckSelector");
    const platform::Rect& r = resume->absoluteRect;
    const platform::Rect& d = selector->absoluteRect;
    // The point looked at lies on the selector too: only the order of the two decides its colour.
    const int x = r.left + 3;
    const int y = r.bottom - 3;
    ASSERT_TRUE(x >= d.left && x < d.right && y >= d.top && y < d.bottom) << "the selector does not reach the menu";
    const uint32_t corner = picture.at(x, y);
    EXPECT_TRUE(colourNear(corner, 0xff000000u | rgbOf(resume->enabledVisual), 6)) << std::hex << corner;
    EXPECT_TRUE(ClientPlayer::windowAt((r.left + r.right) / 2, (r.top + r.bottom) / 2) == resume)
        << ClientPlayer::atMiddleOf("inGameMenu/resume");
}

// The camera's first view of the game is the map: the player's headquarters in sight and hardly
// any of the void beyond the map's edge on the screen; and the wheel zooms out until every hex of
// the map is in view.
TEST_F(ClientProgramDrawingTest, TheFirstViewIsOfTheMapAndZoomingOutShowsAllOfIt)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    ASSERT_NO_FATAL_FAILURE(passes(20));
    const Image first = frame("cameraStart");
    EXPECT_LT(voidShare(first), 0.2) << "of the view beyond the map's edge";
    HexState& edit = *GameContext::instance()->editState;
    const Player* me = edit.findPlayer(GameFlowState::localPlayerId());
    ASSERT_NE(me, nullptr);
    std::shared_ptr<Unit> headquarters;
    ASSERT_TRUE(edit.findUnit(me->hqId, headquarters));
    const auto [hx, hy] = pixelOf(headquarters->position, first);
    EXPECT_TRUE(hx >= 0 && hy >= 0 && hx < first.width && hy < first.height) << hx << ", " << hy;

    // The wheel turned toward the player with the pointer over the map, until the camera rises no more.
    player.moveTo(first.width / 2, first.height / 2);
    float height = currentCamera->position().y;
    for (int turn = 0; turn < 100; ++turn) {
        ClientPlayer::mouse().turnWheel(-1200);
        ASSERT_TRUE(player.pass());
        if (currentCamera->position().y == height && turn > 0)
            break;
        height = currentCamera->position().y;
    }
    ASSERT_NO_FATAL_FAILURE(passes(2));
    const Image out = frame("cameraZoomedOut");
    int outside = 0;
    for (const auto& [hex, contents] : currentMap()->hexes) {
        const auto [x, y] = pixelOf(hex, out);
        if (x < 0 || y < 0 || x >= out.width || y >= out.height)
            ++outside;
    }
    EXPECT_EQ(outside, 0) << "hexes out of view at the highest zoom, the camera at " << currentCamera->position().y;
}

// Each arrow key held for 5 s in turn (the camera pans 100 units a second, far past every edge of
// the map, and into its corners), on every map that plays offline, each of its own shape: the map
// still fills the view, and the ground in the middle of the screen is drawn.
class CameraOverEachMapDrawingTest : public ClientProgramDrawingTest, public testing::WithParamInterface<const char*> {};

TEST_P(CameraOverEachMapDrawingTest, HoldingEachArrowKeyKeepsTheMapInView)
{
    ASSERT_TRUE(run.start({"--map", GetParam()})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    ASSERT_NO_FATAL_FAILURE(passes(20));
    struct Key {
        uint8_t code;
        const char* name;
    };
    for (const Key key : {Key{0xC8, "up"}, Key{0xCD, "right"}, Key{0xD0, "down"}, Key{0xCB, "left"}}) {
        SCOPED_TRACE(key.name);
        ClientPlayer::keyboard().press(key.code);
        for (int i = 0; i < 50; ++i)
            ASSERT_TRUE(player.pass(100000));
        ClientPlayer::keyboard().release(key.code);
        ASSERT_TRUE(player.pass());
        const Image picture = frame(std::string("arrowHeld_") + key.name);
        EXPECT_LT(voidShare(picture), 0.5) << "the camera at " << currentCamera->position().x << ", "
                                           << currentCamera->position().y << ", " << currentCamera->position().z;
        const uint32_t middle = picture.at(picture.width / 2, picture.height / 2);
        EXPECT_FALSE(colourNear(middle, 0xff000000u, 6)) << std::hex << middle;
    }
}

INSTANTIATE_TEST_SUITE_P(OfflineMaps, CameraOverEachMapDrawingTest, testing::Values("outpost", "frontier", "ford"),
    [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// M held on a 1280 x 1024 window shows the whole map from above, as the help says: every hex,
// to its edges, within the picture and drawn; let go, the game's own camera is back.
TEST_F(ClientProgramDrawingTest, HoldingMShowsTheWholeMapOnAScreenOfAnyShape)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    platform::Platform::instance().window().place({0, 0, 1280, 1024});
    ASSERT_NO_FATAL_FAILURE(passes(5));
    const std::shared_ptr<Camera> game = currentCamera;
    ClientPlayer::keyboard().press(0x32);
    ASSERT_NO_FATAL_FAILURE(passes(3));
    const Image picture = frame("mapHeld");
    ASSERT_EQ(picture.width, 1280) << "the window took the size";
    ASSERT_EQ(picture.height, 1024);
    ASSERT_NE(currentCamera, game) << "the overhead camera";
    auto& terrain = dynamic_cast<HexTerrain&>(*World::instance()->terrain);
    int cut = 0;
    for (const auto& [hex, contents] : currentMap()->hexes) {
        const Vector2 c = terrain.transform.hexToWorld(hex);
        for (const Vector2 edge : {Vector2{0.0f, 4.5f}, Vector2{0.0f, -4.5f}, Vector2{4.5f, 0.0f}, Vector2{-4.5f, 0.0f}}) {
            const Vector3 ndc = currentCamera->project({c.x + edge.x, 0.0f, c.y + edge.y});
            const int x = static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * static_cast<float>(picture.width)));
            const int y = static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * static_cast<float>(picture.height)));
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height || colourNear(picture.at(x, y), 0xff000000u, 6))
                ++cut;
        }
    }
    EXPECT_EQ(cut, 0) << "hex edges out of the picture or not drawn";
    ClientPlayer::keyboard().release(0x32);
    ASSERT_NO_FATAL_FAILURE(passes(2));
    EXPECT_EQ(currentCamera, game);
}

// A selected unit shows the selection picture on a flat slab at its foot, 11.7 units across (our
// unit meshes' "selected" drawable): the ground shows through every pixel of the slab that is off
// the ring, as it does with nothing selected, and the ring itself is drawn. The clear pixels are
// found in the picture itself, a few texels away from any it draws, and placed on the screen
// through the unit's world matrix and the camera; only those in front of the unit's foot count,
// as the unit's own body, which looks otherwise when selected, stands over those behind.
TEST_F(ClientProgramDrawingTest, TheGroundShowsThroughTheSelectedUnitsSlabOffItsRing)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    ASSERT_NO_FATAL_FAILURE(passes(20));
    const Image plain = frame("slabUnselected");

    HexState& edit = *GameContext::instance()->editState;
    const Player* me = edit.findPlayer(GameFlowState::localPlayerId());
    ASSERT_NE(me, nullptr);
    std::shared_ptr<Unit> headquarters;
    ASSERT_TRUE(edit.findUnit(me->hqId, headquarters));
    std::shared_ptr<GameObject> figure;
    ASSERT_TRUE(World::instance()->findObjectById(headquarters->id, figure));
    const auto hq = screenPixelOfHex(headquarters->position);
    ASSERT_TRUE(hq) << "the headquarters in sight";
    player.clickAt(hq->first, hq->second);
    ASSERT_TRUE(player.passUntil([&] { return figure->selected; }, 30)) << "the headquarters selected";
    ASSERT_NO_FATAL_FAILURE(passes(3));
    const Image selected = frame("slabSelected");
    ASSERT_TRUE(currentCamera && plain.width == selected.width && plain.height == selected.height);

    std::ifstream file(std::string(std::getenv("VX_SOURCE_DIR")) + "/data/textures/selected.tga", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Image picture;
    ASSERT_EQ(ImageDecoder::decode(bytes.data(), bytes.size(), 4096, picture), platform::GraphicsResult::Ok);
    // Clear when no texel within three of it has any alpha: the filtered ring reaches none of it.
    const auto clear = [&](int tx, int ty) {
        for (int y = std::max(0, ty - 3); y <= std::min(picture.height - 1, ty + 3); ++y)
            for (int x = std::max(0, tx - 3); x <= std::min(picture.width - 1, tx + 3); ++x)
                if (picture.at(x, y) >> 24 != 0)
                    return false;
        return true;
    };
    const platform::Rect& screen = ScreenRect::instance()->rect();
    const Matrix43 unitWorld = figure->worldMatrix();
    const auto onScreen = [&](const Vector3& local) {
        const Vector3 ndc = currentCamera->project(unitWorld.transformPoint(local));
        return std::pair{static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * static_cast<float>(screen.width()))),
            static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * static_cast<float>(screen.height())))};
    };
    const int footY = onScreen({0.0f, 0.0f, 0.0f}).second;
    constexpr float half = 5.85f;
    int offRing = 0;
    int groundKept = 0;
    int ringDrawn = 0;
    for (int ty = 1; ty < picture.height; ty += 2) {
        for (int tx = 1; tx < picture.width; tx += 2) {
            const float u = (static_cast<float>(tx) + 0.5f) / static_cast<float>(picture.width);
            const float v = (static_cast<float>(ty) + 0.5f) / static_cast<float>(picture.height);
            // The slab's top: u runs along x, v against z.
            const auto [x, y] = onScreen({u * 2.0f * half - half, 0.14f, half - v * 2.0f * half});
            if (x < 0 || y <= footY || x >= selected.width || y >= selected.height ||
                underAWindow(*WindowManager::instance()->root(), x, y, selected))
                continue;
            if (picture.at(tx, ty) >> 24 == 0xff) {
                ringDrawn += difference(selected.at(x, y), plain.at(x, y)) > 60 ? 1 : 0;
                continue;
            }
            const float du = u - 0.5f;
            const float dv = v - 0.5f;
            // Inside the ring's hole stands the unit.
            if (du * du + dv * dv < 0.4f * 0.4f || !clear(tx, ty))
                continue;
            ++offRing;
            if (difference(selected.at(x, y), plain.at(x, y)) <= 24)
                ++groundKept;
            else if (offRing - groundKept <= 3)
                ADD_FAILURE() << "at " << x << ", " << y << " the ground " << std::hex << plain.at(x, y)
                              << " became " << selected.at(x, y);
        }
    }
    EXPECT_GT(offRing, 100) << "pixels of the slab off the ring in sight";
    EXPECT_EQ(groundKept, offRing) << groundKept << " of " << offRing << " kept the ground";
    EXPECT_GT(ringDrawn, 50) << "the ring is drawn";
}

// On a small window the game screen's panels stand clear of one another and on the screen: the
// card bar leaves the order menu's buttons (Buy, Help and Exit among them) in their own looks, the
// players column leaves the unit panels, the map's banner leaves the gold. A window made smaller
// than the smallest size the screen is laid out for keeps that size.
TEST_F(ClientProgramDrawingTest, OnASmallWindowThePanelsStandClearOfOneAnother)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    auto& window = platform::Platform::instance().window();
    const auto& screen = GameFlowState::instance()->rootScreen;
    ASSERT_TRUE(screen && screen->players) << trace();
    struct Case {
        int width, height, keptWidth, keptHeight;
    };
    for (const Case& c : {Case{700, 500, 700, 500}, Case{640, 480, 640, 480}, Case{560, 400, 640, 480}}) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        SCOPED_TRACE(size);
        window.place({0, 0, c.width, c.height});
        ASSERT_NO_FATAL_FAILURE(passes(6));
        const platform::Rect client = window.clientRect();
        EXPECT_EQ(client.width(), c.keptWidth);
        EXPECT_EQ(client.height(), c.keptHeight);
        screen->showUnitPanels(true, true);
        // The turn's announcement passes over the middle of the screen for a few seconds: gone.
        ASSERT_TRUE(player.passUntil([] { return !ClientPlayer::isShown("gameUi/gameEventText"); }, 200));
        // The pointer over the map, clear of every panel.
        player.moveTo(ScreenRect::instance()->rect().left + client.width() / 2,
            ScreenRect::instance()->rect().top + client.height() / 2 - 20);
        ASSERT_NO_FATAL_FAILURE(passes(4));
        const Image picture = frame("smallWindow" + size);
        ASSERT_EQ(picture.width, client.width());

        const std::pair<const char*, std::shared_ptr<Window>> panels[] = {{"orderMenu", screen->orderMenu},
            {"cardTray", screen->cardTray}, {"goldClock", screen->goldClock}, {"info", screen->info},
            {"players", screen->players}, {"unitDetails", screen->unitDetails}, {"unitOrders", screen->unitOrders}};
        for (const auto& [name, panel] : panels) {
            ASSERT_TRUE(panel && panel->isShownInTree()) << name;
            const platform::Rect& r = panel->absoluteRect;
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= picture.width && r.bottom <= picture.height)
                << name << " " << text(r) << " off the screen";
        }
        for (size_t i = 0; i < std::size(panels); ++i)
            for (size_t j = i + 1; j < std::size(panels); ++j) {
                const platform::Rect& a = panels[i].second->absoluteRect;
                const platform::Rect& b = panels[j].second->absoluteRect;
                EXPECT_TRUE(a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top)
                    << panels[i].first << " " << text(a) << " meets " << panels[j].first << " " << text(b);
            }

        // Every button of the order menu and of the unit's orders shows one of its looks in a
        // corner clear of its caption.
        for (const auto& menu : {std::shared_ptr<Window>(screen->orderMenu), std::shared_ptr<Window>(screen->unitOrders)})
            for (const auto& child : menu->getChildren()) {
                const auto button = std::dynamic_pointer_cast<ButtonControl>(child);
                if (!button)
                    continue;
                const platform::Rect& r = button->absoluteRect;
                const uint32_t corner = picture.at(r.left + 3, r.top + 3);
                bool ownLook = false;
                for (const auto& look : {button->enabledVisual, button->disabledVisual})
                    ownLook = ownLook || (look && colourNear(corner, 0xff000000u | rgbOf(look), 6));
                EXPECT_TRUE(ownLook) << button->name << " at " << text(r) << ": " << std::hex << corner;
            }
        // The unit's details on their own ground; the gold in its own colour.
        const platform::Rect& details = screen->unitDetails->absoluteRect;
        EXPECT_TRUE(colourNear(picture.at(details.right - 4, details.bottom - 4),
            0xff000000u | rgbOf(screen->unitDetails->visual), 6))
            << std::hex << picture.at(details.right - 4, details.bottom - 4);
        const auto& gold = *screen->goldClock->gold;
        const Vector3i goldColour = gold.font->color;
        int goldInk = 0;
        for (int y = gold.absoluteRect.top; y < gold.absoluteRect.bottom; ++y)
            for (int x = gold.absoluteRect.left; x < gold.absoluteRect.right; ++x)
                goldInk += colourNear(picture.at(x, y),
                               0xff000000u | static_cast<uint32_t>(goldColour.x << 16 | goldColour.y << 8 | goldColour.z), 40)
                    ? 1
                    : 0;
        EXPECT_GT(goldInk, 20) << "the gold " << gold.text << " is drawn";
        screen->showUnitPanels(false, true);
    }
}

// On a small window the Buy list (the headquarters clicked) stands clear of every panel shown: the
// players column and the headquarters' own panels stand aside while it is open and come back when it
// goes. A unit selected on the map is not covered by its own panels: its point on the screen lies
// outside the unit details and orders, and the picture there is not their ground.
TEST_F(ClientProgramDrawingTest, OnASmallWindowTheBuyListAndTheSelectedUnitStandClearOfThePanels)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    auto& window = platform::Platform::instance().window();
    const auto& ui = GameFlowState::instance()->rootScreen;
    ASSERT_TRUE(ui && ui->players && ui->purchaseMenu && ui->unitDetails && ui->unitOrders) << trace();
    const auto meet = [](const platform::Rect& a, const platform::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    HexState& edit = *GameContext::instance()->editState;
    const Player* me = edit.findPlayer(GameFlowState::localPlayerId());
    ASSERT_NE(me, nullptr);
    std::shared_ptr<Unit> headquarters;
    ASSERT_TRUE(edit.findUnit(me->hqId, headquarters));
    const platform::Rect& screen = ScreenRect::instance()->rect();

    for (const auto& [width, height] : {std::pair{700, 500}, std::pair{640, 480}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        window.place({0, 0, width, height});
        ASSERT_NO_FATAL_FAILURE(passes(6));
        ASSERT_TRUE(player.passUntil([] { return !ClientPlayer::isShown("gameUi/gameEventText"); }, 200));
        // Space brings the headquarters into sight; a click on it opens the Buy list.
        player.press(57);
        ASSERT_NO_FATAL_FAILURE(passes(4));
        const auto hq = screenPixelOfHex(headquarters->position);
        ASSERT_TRUE(hq) << "the headquarters in sight";
        player.clickAt(hq->first, hq->second);
        ASSERT_TRUE(player.passUntil([&] { return ui->purchaseMenu->isShownInTree(); }, 30)) << ClientPlayer::under();
        ASSERT_NO_FATAL_FAILURE(passes(4));
        const Image buying = frame("buyListOnASmallWindow" + size);
        const platform::Rect& purchase = ui->purchaseMenu->absoluteRect;
        EXPECT_TRUE(purchase.left >= 0 && purchase.top >= 0 && purchase.right <= buying.width && purchase.bottom <= buying.height)
            << text(purchase);
        const std::pair<const char*, std::shared_ptr<Window>> panels[] = {{"players", ui->players},
            {"unitDetails", ui->unitDetails}, {"unitOrders", ui->unitOrders}, {"orderMenu", ui->orderMenu},
            {"goldClock", ui->goldClock}, {"info", ui->info}};
        for (const auto& [name, panel] : panels) {
            if (panel->isShownInTree()) {
                EXPECT_FALSE(meet(panel->absoluteRect, purchase)) << name << " " << text(panel->absoluteRect)
                                                                   << " lies over the Buy list " << text(purchase);
            }
        }
        // The Buy list's own ground down its left and right margins, from its top to its bottom: no
        // panel drawn over its rows (what lies under it shows through its 6 % as a faint shade).
        const uint32_t ground = 0xff000000u | rgbOf(ui->purchaseMenu->visual);
        int foreign = 0;
        for (int y = purchase.top + 2; y < purchase.bottom - 2; ++y)
            for (const int x : {purchase.left + 2, purchase.right - 3})
                foreign += colourNear(buying.at(x, y), ground, 20) ? 0 : 1;
        EXPECT_EQ(foreign, 0) << "pixels of the Buy list's margins in another colour";

        // Escape lets go of the headquarters: the Buy list goes and the players column is back.
        player.press(1);
        ASSERT_TRUE(player.passUntil([&] { return !ui->purchaseMenu->isShownInTree(); }, 30));
        EXPECT_TRUE(player.passUntil([&] { return ui->players->isShownInTree(); }, 10)) << "the players column is back";

        // A unit not the player's (the computer's, the gold mine), in sight and clear of every window:
        // clicked, its details show away from it.
        std::shared_ptr<GameObject> figure;
        std::pair<int, int> at;
        for (const auto& unit : edit.units) {
            const auto pixel = screenPixelOfHex(unit->position);
            std::shared_ptr<GameObject> shown;
            if (figure || !pixel || unit->playerId == me->id || !unit->menu.empty() ||
                !World::instance()->findObjectById(unit->id, shown) ||
                ClientPlayer::windowAt(pixel->first - screen.left, pixel->second - screen.top))
                continue;
            player.clickAt(pixel->first, pixel->second);
            if (player.passUntil([&] { return shown->selected && ui->unitDetails->isShownInTree(); }, 10)) {
                figure = shown;
                at = *pixel;
            }
        }
        ASSERT_TRUE(figure) << "a unit in sight to select";
        ASSERT_NO_FATAL_FAILURE(passes(4));
        const Image selected = frame("selectedUnitOnASmallWindow" + size);
        const int x = at.first - screen.left;
        const int y = at.second - screen.top;
        for (const auto& panel : {std::shared_ptr<Window>(ui->unitDetails), std::shared_ptr<Window>(ui->unitOrders)}) {
            if (!panel->isShownInTree())
                continue;
            const platform::Rect& r = panel->absoluteRect;
            EXPECT_FALSE(x >= r.left && x < r.right && y >= r.top && y < r.bottom)
                << panel->name << " " << text(r) << " stands over the selected unit at " << x << ", " << y;
        }
        EXPECT_FALSE(colourNear(selected.at(x, y), 0xff000000u | rgbOf(ui->unitDetails->visual), 6))
            << "the unit's details' ground where the unit is";
        player.press(1);
        ASSERT_TRUE(player.passUntil([&] { return !figure->selected; }, 30));
    }
}

// In a window of 640 x 480 and up the player sees what he acts on: while a unit bought at the
// headquarters is being placed, the headquarters and every hex it may be placed on; with a unit of
// his selected (a Light Tank), the tank. Each of them, its hex's middle and the ring round it (half
// the way to the next hex's middle), lies outside every panel of the game screen, on the screen;
// the map's banner stands clear of the players column. In the picture, the unit's details' ground
// is nowhere on those hexes.
TEST_F(ClientProgramDrawingTest, TheSelectedUnitAndTheHexesToPlaceOnStayClearOfThePanels)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    auto& window = platform::Platform::instance().window();
    const auto& ui = GameFlowState::instance()->rootScreen;
    ASSERT_TRUE(ui && ui->players && ui->purchaseMenu && ui->unitDetails && ui->info) << trace();
    HexState& edit = *GameContext::instance()->editState;
    const Player* me = edit.findPlayer(GameFlowState::localPlayerId());
    ASSERT_NE(me, nullptr);
    std::shared_ptr<Unit> headquarters;
    ASSERT_TRUE(edit.findUnit(me->hqId, headquarters));
    const auto meet = [](const platform::Rect& a, const platform::Rect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    const auto topHandler = [] {
        InputHandlerStack::instance()->processPending();
        return InputHandlerStack::instance()->handlers().back();
    };
    // What stands in the way of the hex's middle or its ring, in frame pixels: "" when nothing.
    const auto inTheWay = [&](const HexCoord& hex, const Image& picture) -> std::string {
        const auto [x, y] = pixelOf(hex, picture);
        HexCoord next = hex;
        next.x += 1;
        const auto [nx, ny] = pixelOf(next, picture);
        const int reach = static_cast<int>(std::hypot(nx - x, ny - y) / 2.0);
        const std::pair<int, int> points[] = {{x, y}, {x - reach, y}, {x + reach, y}, {x, y - reach}, {x, y + reach}};
        for (const auto& [px, py] : points) {
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height)
                return "the screen's edge at " + std::to_string(px) + ", " + std::to_string(py);
            if (underAWindow(*ui, px, py, picture)) {
                const auto over = ClientPlayer::windowAt(px, py);
                return "a window (" + (over ? over->name : std::string("?")) + ") at " + std::to_string(px) + ", " +
                       std::to_string(py);
            }
            if (colourNear(picture.at(px, py), 0xff000000u | rgbOf(ui->unitDetails->visual), 4))
                return "the unit's details' ground at " + std::to_string(px) + ", " + std::to_string(py);
        }
        return "";
    };
    // The banner, and the prompt under it, stand clear of the players column.
    const auto expectTopClearOfPlayers = [&] {
        for (const auto& panel : {std::shared_ptr<Window>(ui->info), std::shared_ptr<Window>(ui->inputPrompt)}) {
            if (panel->isShownInTree() && ui->players->isShownInTree()) {
                EXPECT_FALSE(meet(panel->absoluteRect, ui->players->absoluteRect))
                    << panel->name << " " << text(panel->absoluteRect) << " meets the players column "
                    << text(ui->players->absoluteRect);
            }
        }
    };
    std::shared_ptr<Unit> tank;
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{700, 500}, std::pair{800, 600}, std::pair{1280, 1024}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        window.place({0, 0, width, height});
        ASSERT_NO_FATAL_FAILURE(passes(6));
        ASSERT_EQ(window.clientRect().width(), width);
        ASSERT_TRUE(player.passUntil([] { return !ClientPlayer::isShown("gameUi/gameEventText"); }, 200));
        expectTopClearOfPlayers();

        // Placing a bought unit: Space brings the headquarters into sight, a click on it opens the
        // Buy list, the Light Tank there is bought.
        player.press(57);
        ASSERT_NO_FATAL_FAILURE(passes(4));
        const auto hq = screenPixelOfHex(headquarters->position);
        ASSERT_TRUE(hq) << "the headquarters in sight";
        player.clickAt(hq->first, hq->second);
        ASSERT_TRUE(player.passUntil([&] { return ui->purchaseMenu->isShownInTree(); }, 30)) << ClientPlayer::under();
        std::shared_ptr<UnitMenuItem2> lightTank;
        for (const auto& item : ui->purchaseMenu->menu->getItems())
            if (item->unitName && item->unitName->text == "Light Tank")
                lightTank = item;
        ASSERT_TRUE(lightTank && lightTank->costValue <= me->gold);
        ASSERT_TRUE(player.click(lightTank)) << ClientPlayer::under();
        std::shared_ptr<PlaceUnitHandler> placing;
        ASSERT_TRUE(player.passUntil(
            [&] { return (placing = std::dynamic_pointer_cast<PlaceUnitHandler>(topHandler())) != nullptr; }, 10))
            << trace();
        ASSERT_NO_FATAL_FAILURE(passes(20));
        const Image placingPicture = frame("placingOnAWindowOf" + size);
        expectTopClearOfPlayers();
        EXPECT_EQ(inTheWay(headquarters->position, placingPicture), "") << "the headquarters";
        for (const HexCoord& hex : placing->allowed.hexes)
            EXPECT_EQ(inTheWay(hex, placingPicture), "") << "the hex " << hex.x << ", " << hex.y << " to place on";
        if (!tank) {
            // The first one is placed, on the free hex nearest the screen's middle; later ones are
            // given back.
            std::optional<HexCoord> best;
            int bestDistance = 0;
            for (const HexCoord& hex : placing->allowed.hexes) {
                const auto pixel = screenPixelOfHex(hex);
                if (!pixel || !edit.canInsertUnit(hex, *placing->unit, 0) || !inTheWay(hex, placingPicture).empty())
                    continue;
                const int distance = std::abs(pixel->first - width / 2) + std::abs(pixel->second - height / 2);
                if (!best || distance < bestDistance) {
                    best = hex;
                    bestDistance = distance;
                }
            }
            ASSERT_TRUE(best) << "no free hex in sight to place on";
            const auto pixel = screenPixelOfHex(*best);
            player.clickAt(pixel->first, pixel->second);
            ASSERT_TRUE(player.passUntil([&] { return placing->placed; }, 10)) << ClientPlayer::under();
            tank = placing->unit;
        } else {
            player.press(1);
            ASSERT_TRUE(player.passUntil([&] { return !std::dynamic_pointer_cast<PlaceUnitHandler>(topHandler()); }, 10));
        }
        placing.reset();
        // Let go of the headquarters.
        player.press(1);
        ASSERT_NO_FATAL_FAILURE(passes(4));

        // The tank selected by a click on it, with the headquarters in sight again.
        player.press(57);
        ASSERT_NO_FATAL_FAILURE(passes(4));
        std::shared_ptr<GameObject> figure;
        ASSERT_TRUE(World::instance()->findObjectById(tank->id, figure) && figure);
        const auto at = screenPixelOfHex(tank->position);
        ASSERT_TRUE(at) << "the tank in sight";
        player.clickAt(at->first, at->second);
        ASSERT_TRUE(player.passUntil([&] { return figure->selected && ui->unitDetails->isShownInTree(); }, 10))
            << ClientPlayer::under();
        ASSERT_NO_FATAL_FAILURE(passes(20));
        const Image selected = frame("selectedTankOnAWindowOf" + size);
        expectTopClearOfPlayers();
        EXPECT_EQ(inTheWay(tank->position, selected), "") << "the selected tank";
        player.press(1);
        ASSERT_TRUE(player.passUntil([&] { return !figure->selected; }, 30));
    }
}

// The game's own start-up lets go of a window's picture once no window drew it between two changes
// of state: the title dialog's picture, closed at the first turn, is gone by the second turn's
// editing.
TEST_F(ClientProgramDrawingTest, TheTitleDialogsPictureIsLetGoOnceItHasClosed)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    const std::string said = trace();
    EXPECT_NE(said.find("texture missiondialogs/outpost1 let go"), std::string::npos) << said;
}

// Four messages of two rows each fill the game log from its bottom edge: it shows the ones that
// fit whole, and no row is sliced through its letters at its top edge.
TEST_F(ClientProgramDrawingTest, FourTwoRowLogMessagesLeaveNoRowCutAtTheLogsTop)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    ClientPlayer player(run, *clock_);
    player.showWindow();
    ASSERT_TRUE(run.playFirstTurn(*clock_)) << clientStateName(run.client->app->clientState()) << "\n" << trace();
    player.moveTo(ScreenRect::instance()->rect().left + 600, ScreenRect::instance()->rect().top + 150);
    const auto log = ClientPlayer::find<LogControl>("gameUi/chatlog");
    const auto bar = ClientPlayer::find("gameUi/cardTray");
    ASSERT_TRUE(log && log->isShownInTree() && bar) << trace();
    // The log's own columns, short of the card bar beside it.
    platform::Rect area = log->absoluteRect;
    area.right = std::min(area.right, bar->absoluteRect.left);
    const auto differing = [](const Image& one, const Image& other, const platform::Rect& r) {
        int differ = 0;
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, one.height); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, one.width); ++x)
                differ += difference(one.at(x, y), other.at(x, y)) > 30 ? 1 : 0;
        return differ;
    };
    log->lines.clear();
    Image before;
    for (int tries = 0; tries < 30; ++tries) {
        ASSERT_NO_FATAL_FAILURE(passes(10));
        Image now = frame("gameLogFourBefore");
        const bool still = !before.pixels.empty() && differing(before, now, log->absoluteRect) == 0;
        before = std::move(now);
        if (still)
            break;
    }
    ASSERT_TRUE(log->lines.empty()) << log->lines.front().text;
    for (const char* message : {"The Light Tank took the northern gold mine and holds it now.",
             "The Light Tank took the western gold mine and holds it now.",
             "The Light Tank took the eastern gold mine and holds it now.",
             "The Light Tank took the southern gold mine and holds it now."})
        GameLogger::instance()->log(message);
    ASSERT_NO_FATAL_FAILURE(passes(3));
    const Image after = frame("gameLogFourTwoRowMessages");
    ASSERT_EQ(log->lines.size(), 4u);
    for (size_t i = 0; i < 2; ++i)
        ASSERT_EQ(log->lines[i].rows, 2) << log->lines[i].text << " takes two rows of the log";
    EXPECT_GT(differing(before, after, area), 100) << "the messages are drawn";
    const platform::Rect topEdge{area.left, area.top, area.right, area.top + 6};
    EXPECT_EQ(differing(before, after, topEdge), 0) << "a row cut at the top edge";
}

} // namespace clientProgramDrawingTest
} // namespace vx::test
