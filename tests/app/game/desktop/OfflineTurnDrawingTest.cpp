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
#include "brask/game/ClientPlayback.h"
#include "brask/game/HexTerrain.h"
#include "brask/game/UnitDisplayFactoryClient.h"
#include "brask/game/World.h"
#include "brask/graphics/TextureLibrary.h"
#include "brask/graphics/VisualLibrary.h"
#include "brask/graphics/desktop/SceneDrawingTest.h"
#include "brask/io/DocumentText.h"
#include "brask/ui/FontManager.h"
#include "brask/ui/WindowManager.h"
#include "support/MissionDialogs.h"
#include "world/HexMap.h"
#include "world/HexState.h"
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

namespace vx {
namespace {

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
        test::resetLocalServer();
        TurnSceneTest::TearDown();
    }
};

TEST_F(OfflineTurnDrawingTest, TurnTwoOfTheOutpostWithoutAServerOrALogin)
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

} // namespace
} // namespace vx
