// A turn of the local game runner on the bundled "duel" map, loaded through the game-state flow
// and drawn on Mesa with the client's unit figures: a frame of its playback once the first shot
// has started, and a frame of the turn editing entered when the player stops the playback, seen
// from straight above. Fog of war:
// a hex the player does not see is darker than a seen hex of the same tile. The frames go to the
// test-output folder.
#include "app/game/GameFlowState.h"
#include "app/game/GameStateFunctions.h"
#include "app/game/MapLoader.h"
#include "app/game/UndoStack.h"
#include "app/game/desktop/TurnSceneTest.h"
#include "brask/InputHandlerStack.h"
#include "game/ClientPlayback.h"
#include "game/HexTerrain.h"
#include "game/UnitDisplayFactoryClient.h"
#include "game/World.h"
#include "graphics/DrawItem.h"
#include "graphics/TextureLibrary.h"
#include "graphics/VisualLibrary.h"
#include "graphics/materials/Effect.h"
#include "graphics/desktop/SceneDrawingTest.h"
#include "ui/FontManager.h"
#include "ui/MenuStack.h"
#include "ui/WindowManager.h"
#include "world/HexMap.h"
#include "world/HexState.h"
#include "world/PlaybackShootUnit.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/services/GameLogger.h"
#include "world/services/InGameDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <vector>

namespace vx {
namespace turnFlowDrawingTest {

constexpr int frameWidth = 640;
constexpr int frameHeight = 480;

int brightness(uint32_t c)
{
    return static_cast<int>((c >> 16 & 0xff) + (c >> 8 & 0xff) + (c & 0xff));
}

class TurnFlowDrawingTest : public test::TurnSceneTest {
protected:
    TurnFlowDrawingTest() : TurnSceneTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        TurnSceneTest::SetUp();
        if (HasFatalFailure())
            return;
        GameLogger::instance()->enabled = false;
        GameContext::instance()->gameId = 5;
        ClientSession::instance()->playerId = 1;
        ClientSession::instance()->viewedPlayerId = 1;
        createGameStates(std::make_shared<UnitDisplayFactoryClient>());
        GameFlowState::instance()->mapLoader = std::make_unique<MapLoader>(nullptr);
    }

    static bool inside(const std::pair<int, int>& p)
    {
        return p.first >= 3 && p.second >= 3 && p.first < frameWidth - 3 && p.second < frameHeight - 3;
    }
    // The scene as the game draws a frame, without the window tree.
    Image draw()
    {
        WindowManager::instance()->uiVisible = false;
        World::instance()->draw(renderer);
        EXPECT_TRUE(renderer.render()) << SceneDrawingTest::trace();
        WindowManager::instance()->uiVisible = true;
        return backBuffer();
    }
    // One frame of the game in playback: the flow's step, the World, the windows.
    bool playbackFrame()
    {
        const bool goesOn = updatePlayback(frameTime);
        World::instance()->update(frameTime);
        WindowManager::instance()->update(frameTime);
        return goesOn;
    }
};

TEST_F(TurnFlowDrawingTest, ATurnPlayedBackAndEditedWithTheHexesOutOfSightDimmed)
{
    ASSERT_TRUE(recordTurn()) << error;
    ASSERT_TRUE(loadGameState(playbackText, 2, nextStateText, previousStateText)) << SceneDrawingTest::trace();
    ASSERT_NE(shownTerrain(), nullptr);
    lookDownOnTheMap();

    // The playback, until its first shot has started.
    ASSERT_TRUE(setPlaybackMode());
    HexPlayback& playback = *GameFlowState::instance()->currentPlayback;
    bool shooting = false;
    for (int frames = 0; frames < frameLimit && !shooting; ++frames) {
        ASSERT_TRUE(playbackFrame()) << "the turn ended without a shot";
        shooting = std::any_of(playback.running.begin(), playback.running.end(),
            [](const auto& event) { return dynamic_cast<PlaybackShootUnit*>(event.get()) != nullptr; });
    }
    ASSERT_TRUE(shooting);
    const Image midTurn = draw();
    savePicture(midTurn, "playback");
    // The playback's figures are in the world.
    HexState& shown = *GameContext::instance()->playbackState;
    ASSERT_FALSE(shown.units.empty());
    std::shared_ptr<GameObject> figure;
    EXPECT_TRUE(World::instance()->findObjectById(shown.units.front()->id, figure));

    // The player stops the playback (as Escape does), then edits the turn.
    playback.playing = false;
    ASSERT_FALSE(playbackFrame());
    ASSERT_TRUE(enterEditTurn());
    World::instance()->update(0.0f);
    const Image editing = draw();
    savePicture(editing, "editing");
    EXPECT_EQ(GameContext::instance()->currentState, GameContext::instance()->editState.get());

    // The terrain alone for the fog: no figures over the hexes.
    World::instance()->gameObjectsHidden = true;
    const Image ground = draw();
    World::instance()->gameObjectsHidden = false;
    savePicture(ground, "fog");

    // A seen hex and an unseen one of the same tile, both on screen and without a unit on them.
    HexState& edit = *GameContext::instance()->editState;
    std::set<HexCoord> occupied;
    for (const auto& unit : edit.units)
        occupied.insert(unit->position);
    std::vector<HexCoord> seenHexes;
    for (const auto& [hex, contents] : currentMap()->hexes)
        if (!occupied.count(hex) && inside(pixelOf(hex)) && edit.canPlayerSeeHex(1, hex))
            seenHexes.push_back(hex);
    std::optional<HexCoord> seen;
    std::optional<HexCoord> unseen;
    for (const auto& [hex, contents] : currentMap()->hexes) {
        if (unseen || occupied.count(hex) || !inside(pixelOf(hex)) || edit.canPlayerSeeHex(1, hex))
            continue;
        for (const HexCoord& candidate : seenHexes) {
            const MapHex& lit = currentMap()->hexes.at(candidate);
            if (lit.tile == contents.tile && lit.height == contents.height) {
                seen = candidate;
                unseen = hex;
                break;
            }
        }
    }
    ASSERT_TRUE(seen && unseen) << "no seen and unseen hexes of one tile on screen";
    const auto [sx, sy] = pixelOf(*seen);
    const auto [ux, uy] = pixelOf(*unseen);
    const uint32_t lit = ground.at(sx, sy);
    const uint32_t dim = ground.at(ux, uy);
    EXPECT_LT(brightness(dim) + 30, brightness(lit)) << std::hex << dim << " " << lit;
}

} // namespace turnFlowDrawingTest
} // namespace vx
