// Turn 2 of an offline game on the bundled "outpost" map, played by the local server without a
// server or a login, loaded through the game-state flow and drawn on Mesa from straight above:
// the player's headquarters stands out from the open ground around it. The frame goes to the
// test-output folder.
#include "app/LocalServer.h"
#include "app/LocalServerReset.h"
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/MapLoader.h"
#include "app/game/UndoStack.h"
#include "app/game/desktop/TurnSceneTest.h"
#include "brask/InputHandlerStack.h"
#include "game/ClientPlayback.h"
#include "game/HexTerrain.h"
#include "game/HealthBar.h"
#include "game/UnitDisplayClient.h"
#include "game/UnitDisplayFactoryClient.h"
#include "game/World.h"
#include "graphics/TextureLibrary.h"
#include "graphics/VisualLibrary.h"
#include "graphics/desktop/SceneDrawingTest.h"
#include "brask/io/DocumentText.h"
#include "ui/FontManager.h"
#include "ui/WindowManager.h"
#include "support/MissionDialogs.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "brask/PlayerColor.h"
#include "world/NullOrder.h"
#include "world/Orders.h"
#include "world/Player.h"
#include "world/Unit.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"
#include "world/services/InGameDialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

namespace vx {
namespace offlineTurnDrawingTest {

constexpr int frameWidth = 640;
constexpr int frameHeight = 480;

int difference(uint32_t a, uint32_t b)
{
    int sum = 0;
    for (const int shift : {16, 8, 0})
        sum += std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff));
    return sum;
}

class OfflineTurnDrawingTest : public test::TurnSceneTest {
protected:
    OfflineTurnDrawingTest() : TurnSceneTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        TurnSceneTest::SetUp();
        if (HasFatalFailure())
            return;
        createGameStates(std::make_shared<UnitDisplayFactoryClient>());
        GameFlowState::instance()->mapLoader = std::make_unique<MapLoader>(nullptr);
        LocalServer::instance()->attach(nullptr);
        LocalServer::instance()->setupSeedSource = [] { return 23u; };
    }
    void TearDown() override
    {
        displays.clear();
        test::resetLocalServer();
        TurnSceneTest::TearDown();
    }

    // Outpost's turn 2 loaded (turn 1 submitted without orders), its playback watched to the end
    // and the turn entered for editing, seen from straight above.
    void loadTurnTwo()
    {
        LocalServer& local = *LocalServer::instance();
        ASSERT_TRUE(local.startMap("outpost")) << SceneDrawingTest::trace();
        // Turn 1 submitted without orders, then the two made-up pushes with the turn processed.
        Orders idle;
        idle.orders.push_back(std::make_shared<NullOrder>());
        ASSERT_TRUE(local.submitOrders(DocumentText::write(idle)));
        std::unique_ptr<XmlNode> push;
        std::string name;
        ASSERT_TRUE(local.makeLocalTurnPush(push, name));
        ASSERT_TRUE(local.makeLocalTurnPush(push, name));
        ASSERT_EQ(local.turnCount, 2) << SceneDrawingTest::trace();

        int turn = 0;
        std::string view, previous, playback;
        ASSERT_TRUE(local.getPlayerGameState(turn, view, previous, playback));
        ASSERT_TRUE(loadGameState(playback, turn, view, previous)) << SceneDrawingTest::trace();
        ASSERT_NE(shownTerrain(), nullptr);
        lookDownOnTheMap();
        ASSERT_TRUE(setPlaybackMode());
        int frames = 0;
        // A trigger's dialog holds the playback until the player closes it.
        while (updatePlayback(frameTime) && ++frames < frameLimit) {
            test::closeShownMissionDialogs();
            World::instance()->update(frameTime);
            WindowManager::instance()->update(frameTime);
        }
        ASSERT_LT(frames, frameLimit) << "the playback did not end";
        ASSERT_TRUE(enterEditTurn());
        World::instance()->update(0.0f);
    }

    std::vector<std::shared_ptr<UnitDisplay>> displays;
};

TEST_F(OfflineTurnDrawingTest, TurnTwoOfTheOutpostWithoutAServerOrALogin)
{
    ASSERT_NO_FATAL_FAILURE(loadTurnTwo());
    const Image frame = drawWithWindows();
    savePicture(frame, "turn2");

    // The headquarters against an open hex of the same ground that the player sees.
    HexState& edit = *GameContext::instance()->editState;
    const Player* me = edit.findPlayer(1);
    ASSERT_NE(me, nullptr);
    std::shared_ptr<Unit> headquarters;
    ASSERT_TRUE(edit.findUnit(me->hqId, headquarters));
    const MapHex& ground = currentMap()->hexes.at(headquarters->position);
    std::optional<HexCoord> open;
    for (const auto& [hex, contents] : currentMap()->hexes) {
        bool occupied = false;
        for (const auto& unit : edit.units)
            occupied = occupied || unit->position == hex;
        const auto [x, y] = pixelOf(hex);
        if (!occupied && contents.tile == ground.tile && contents.height == ground.height &&
            edit.canPlayerSeeHex(1, hex) && x >= 3 && y >= 3 && x < frameWidth - 3 && y < frameHeight - 3) {
            open = hex;
            break;
        }
    }
    ASSERT_TRUE(open) << "no open hex of the headquarters' ground in sight";
    const auto [hx, hy] = pixelOf(headquarters->position);
    const auto [ox, oy] = pixelOf(*open);
    EXPECT_GT(difference(frame.at(hx, hy), frame.at(ox, oy)), 40)
        << std::hex << frame.at(hx, hy) << " " << frame.at(ox, oy);
}

// Two light tanks, the player's and the computer's, made by the game's own unit displays from the
// shipped figures side by side on open ground: each figure is painted in its owner's colour, and
// the bar over the player's is green, over the computer's red.
TEST_F(OfflineTurnDrawingTest, EachUnitShowsItsOwnersColourAndTheBarsTellOwnFromEnemy)
{
    ASSERT_NO_FATAL_FAILURE(loadTurnTwo());
    HexState& edit = *GameContext::instance()->editState;
    const Player* me = edit.findPlayer(1);
    const Player* computer = nullptr;
    for (const Player& player : edit.players)
        if (player.id != 1)
            computer = &player;
    ASSERT_TRUE(me && computer);
    ASSERT_NE(me->color, computer->color);
    ClientSession::instance()->playerId = 1;
    ClientSession::instance()->viewedPlayerId = 1;

    // Two open hexes of one ground, two apart, well inside the frame.
    std::vector<HexCoord> open;
    for (const auto& [hex, contents] : currentMap()->hexes) {
        bool occupied = false;
        for (const auto& unit : edit.units)
            occupied = occupied || HexCoord::distance(unit->position, hex) < 2;
        const auto [x, y] = pixelOf(hex);
        if (!occupied && contents.height == 0 && x >= 60 && y >= 60 && x < frameWidth - 60 && y < frameHeight - 60 &&
            (open.empty() || (HexCoord::distance(open.front(), hex) == 2 && currentMap()->hexes.at(open.front()).tile == contents.tile)))
            open.push_back(hex);
    }
    ASSERT_GE(open.size(), 2u);
    UnitDisplayFactoryClient factory;
    const Player* owners[] = {me, computer};
    for (int i = 0; i < 2; ++i) {
        std::shared_ptr<UnitDisplay> display;
        ASSERT_TRUE(factory.createDisplay(owners[i]->id, static_cast<int32_t>(owners[i]->color), "units/lighttank", 900 + i, display))
            << SceneDrawingTest::trace();
        display->setPosition(open[static_cast<size_t>(i)]);
        ASSERT_TRUE(display->attach());
        display->setHitpoints(40, 40);
        displays.push_back(display);
    }
    for (int i = 0; i < 3; ++i) {
        World::instance()->update(frameTime);
        WindowManager::instance()->update(frameTime);
    }
    const Image frame = drawWithWindows();
    savePicture(frame, "owners");

    // The figure's pixel nearest in hue to its owner's colour rather than to the other's.
    const auto hueDistance = [](uint32_t pixel, PlayerColor colour) {
        Vector4 main;
        Vector4 secondary;
        playerColorRgba(colour, main, secondary);
        const float r = static_cast<float>(pixel >> 16 & 0xff);
        const float g = static_cast<float>(pixel >> 8 & 0xff);
        const float b = static_cast<float>(pixel & 0xff);
        const float length = std::max(1.0f, std::sqrt(r * r + g * g + b * b));
        const float mainLength = std::max(1e-3f, std::sqrt(main.x * main.x + main.y * main.y + main.z * main.z));
        return 1.0f - (r * main.x + g * main.y + b * main.z) / (length * mainLength);
    };
    uint32_t figures[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const Player& owner = *owners[i];
        const Player& other = *owners[1 - i];
        // The most owner-like pixel over the figure's hex.
        const auto [cx, cy] = pixelOf(open[static_cast<size_t>(i)]);
        float best = 2.0f;
        for (int y = cy - 12; y <= cy + 12; ++y)
            for (int x = cx - 12; x <= cx + 12; ++x)
                if (hueDistance(frame.at(x, y), owner.color) < best) {
                    best = hueDistance(frame.at(x, y), owner.color);
                    figures[i] = frame.at(x, y);
                }
        EXPECT_LT(hueDistance(figures[i], owner.color), hueDistance(figures[i], other.color))
            << "figure " << i << " " << std::hex << figures[i];
        EXPECT_LT(hueDistance(figures[i], owner.color), 0.05f) << "figure " << i << " " << std::hex << figures[i];
    }
    EXPECT_GT(difference(figures[0], figures[1]), 50) << std::hex << figures[0] << " " << figures[1];

    // The bars: green over the player's, red over the computer's.
    for (int i = 0; i < 2; ++i) {
        const auto bar = std::dynamic_pointer_cast<UnitDisplayClient>(displays[static_cast<size_t>(i)])->healthBar;
        ASSERT_TRUE(bar && bar->progressBar && bar->progressBar->bar);
        ASSERT_TRUE(bar->isShownInTree());
        const platform::Rect& r = bar->progressBar->bar->absoluteRect;
        const uint32_t pixel = frame.at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        const int red = static_cast<int>(pixel >> 16 & 0xff);
        const int green = static_cast<int>(pixel >> 8 & 0xff);
        if (i == 0) {
            EXPECT_GT(green, red + 100) << "own bar " << std::hex << pixel;
        } else {
            EXPECT_GT(red, green + 100) << "enemy bar " << std::hex << pixel;
        }
    }
}

} // namespace offlineTurnDrawingTest
} // namespace vx
