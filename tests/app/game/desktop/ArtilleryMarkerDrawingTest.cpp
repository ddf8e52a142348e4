/*
 * Draws an artillery marker on a small grass field and reads pixels of the rendered frame to see
 * it appear and vanish. SetUp builds the map, terrain, camera and game state; the test plays the
 * card through ArtilleryMaker, renders, cancels and renders again. Points are chosen in world
 * space by groundOf() and turned into pixels by at(), which projects through the same camera that
 * draws the scene. World, the two libraries and ClientSession are shared singletons, so TearDown
 * resets them before the base fixture's own teardown.
 */
#include "game/BundledTerrain.h"
#include "graphics/desktop/SceneDrawingTest.h"
#include "support/Channels.h"

#include "app/game/ArtilleryMaker.h"
#include "brask/Camera.h"
#include "game/HexTerrain.h"
#include "game/World.h"
#include "graphics/DrawItem.h"
#include "graphics/TextureLibrary.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "graphics/materials/Effect.h"
#include "support/TestMaps.h"
#include "world/HexState.h"
#include "world/services/ClientSession.h"
#include "world/services/GameContext.h"
#include "world/cards/ArtilleryDesc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx {
namespace artilleryMarkerDrawingTest {

// These sizes set both the back buffer and the scaling in at(), so the two always agree.
constexpr int frameWidth = 320;
constexpr int frameHeight = 240;

using test::blue;
using test::green;
using test::red;

// A 6 x 4 field of the bundled grass seen from straight above, the local player with a unit on
// it, and an artillery card played on one hex.
class ArtilleryMarkerDrawingTest : public test::SceneDrawingTest {
protected:
    ArtilleryMarkerDrawingTest() : SceneDrawingTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        // The bundled files must be in place before the terrain is loaded, and the libraries are
        // emptied so nothing cached by an earlier test is used instead.
        data.copyBundled("textures");
        data.copyBundled("definitions");
        VisualLibrary::instance()->clear();
        TextureLibrary::instance()->releaseAll();
        renderer.lightDirection = Vector3(0.0f, -1.0f, 0.0f);
        map = test::fieldMap(6, 4);
        setCurrentMap(map);

        terrain = test::bundledTerrainInWorld(*map);
        ASSERT_TRUE(terrain) << trace();

        auto camera = frameCamera();
        camera->angles = {std::numbers::pi_v<float> / 2.0f, std::numbers::pi_v<float> / 2.0f, 0.0f};
        camera->setPosition({22.0f, 70.0f, -8.0f});
        // Called after the angles and the position are set, since at() and the drawing both depend
        // on the resulting projection.
        camera->updateViewProjection();
        currentCamera = camera;
        // The terrain gets a bare pointer; currentCamera shares ownership and keeps the camera
        // alive.
        terrain->camera = camera.get();

        Player me;
        me.id = 1;
        me.gold = 100;
        me.addCard("barrage", 0);
        ASSERT_TRUE(state.setup("game", 1, "", 100, 20, {me}));
        // Set on the state's own copy of the player, so the card's cost of 40 can be paid whatever
        // setup() left there.
        state.players.front().gold = 100;
        auto scout = std::make_shared<Unit>();
        scout->id = 5;
        scout->playerId = 1;
        scout->position = {0, 0};
        // The target (3, 2) is at most 3 + 2 = 5 steps from the scout at (0, 0), so it lies within
        // this range.
        scout->vision = 6;
        state.units.push_back(scout);
        ClientSession::instance()->viewedPlayerId = 1;
    }
    void TearDown() override
    {
        World::instance()->clear();
        ClientSession::instance()->viewedPlayerId = 0;
        setCurrentMap(nullptr);
        VisualLibrary::instance()->clear();
        TextureLibrary::instance()->releaseAll();
        SceneDrawingTest::TearDown();
    }

    // A frame of the world, after `seconds` of its update.
    Image frame(float seconds, const std::string& name)
    {
        World::instance()->update(seconds);
        World::instance()->draw(renderer);
        EXPECT_TRUE(renderer.render()) << trace();
        Image picture = backBuffer();
        savePicture(picture, name);
        return picture;
    }
    // Colour of the frame where a world point is drawn. Projected x and y run from -1 to 1 and y
    // points up while rows count down, hence the flip: x = 0 gives column 160, y = 0.5 gives row
    // 60. A point within 3 pixels of the border fails the test, but EXPECT does not stop it, so
    // the clamp keeps the read inside the picture.
    uint32_t at(const Image& picture, const Vector3& point)
    {
        const Vector3 ndc = currentCamera->project(point);
        const int x = static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * frameWidth));
        const int y = static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * frameHeight));
        EXPECT_TRUE(x >= 3 && y >= 3 && x < frameWidth - 3 && y < frameHeight - 3) << x << ", " << y;
        return picture.at(std::clamp(x, 0, frameWidth - 1), std::clamp(y, 0, frameHeight - 1));
    }
    // The map plane is two-dimensional, so its y becomes the world's z and the height comes from
    // the terrain.
    Vector3 groundOf(const HexCoord& hex)
    {
        const Vector2 c = terrain->transform.hexToWorld(hex);
        return {c.x, terrain->groundHeight(c, false), c.y};
    }
    // A strong red with some green and little blue: (220, 80, 20) passes, while (220, 180, 20)
    // fails on green.
    static bool markerColour(uint32_t c) { return red(c) > 200 && green(c) > 40 && green(c) < 120 && blue(c) < 60; }

    std::shared_ptr<HexMap> map;
    std::shared_ptr<HexTerrain> terrain;
    HexState state;
};

TEST_F(ArtilleryMarkerDrawingTest, TheMarkerStandsOnItsHexAndIsGoneAfterUndo)
{
    auto desc = std::make_shared<ArtilleryDesc>();
    desc->cost = 40;
    auto maker = std::make_shared<ArtilleryMaker>();
    maker->desc = desc;
    maker->cardName = "barrage";
    maker->cardSlot = 0;
    ASSERT_TRUE(maker->start(&state, map));
    const HexCoord target{3, 2};
    std::string error;
    ASSERT_TRUE(maker->validateHex(target, error)) << error;
    ASSERT_TRUE(maker->addHex(target));

    const Vector3 centre = groundOf(target);
    // The plate's edge, off the pin, and a hex without the marker.
    const Vector3 plate = centre + Vector3{2.0f, 0.0f, 0.0f};
    // A hex in the same frame that must not match, which shows that the colour test does not
    // accept plain grass.
    const Vector3 bare = groundOf({1, 1});
    const Image marked = frame(0.1f, "marked");
    EXPECT_TRUE(markerColour(at(marked, centre))) << std::hex << at(marked, centre);
    EXPECT_TRUE(markerColour(at(marked, plate))) << std::hex << at(marked, plate);
    EXPECT_FALSE(markerColour(at(marked, bare))) << std::hex << at(marked, bare);

    maker->cancel();
    const Image undone = frame(0.1f, "undone");
    EXPECT_FALSE(markerColour(at(undone, centre))) << std::hex << at(undone, centre);
    // Not being marker-coloured would also hold for a black hole, so the green must come within 40
    // of the bare hex in the same frame.
    EXPECT_NEAR(static_cast<double>(green(at(undone, centre))), green(at(undone, bare)), 40.0) << "grass where it stood";
}

} // namespace artilleryMarkerDrawingTest
} // namespace vx
