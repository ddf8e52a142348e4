#include "graphics/desktop/SceneDrawingTest.h"
#include "support/Channels.h"
#include "support/MathNear.h"

#include "brask/Camera.h"
#include "game/HexTerrain.h"
#include "graphics/DrawItem.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "graphics/materials/Effect.h"
#include "world/HexMap.h"
#include "world/MapHex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace vx {
namespace hexTerrainPixelTest {

constexpr int frameWidth = 640;
constexpr int frameHeight = 480;
using test::halfPi;

using test::blue;
using test::green;
using test::red;
int brightness(uint32_t c) { return red(c) + green(c) + blue(c); }

// A 6 × 6 map of the bundled tile set seen from straight above, with a shadow, a selection ring
// and a path projected onto it; the expectations come from where the camera puts world points.
class HexTerrainPixelTest : public test::SceneDrawingTest {
protected:
    HexTerrainPixelTest() : SceneDrawingTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        data.copyBundled("textures");
        data.copyBundled("definitions");
        VisualLibrary::instance()->clear();
        renderer.lightDirection = Vector3(0.0f, -1.0f, 0.0f);
        auto camera = frameCamera();
        // The map's long axis (z) across the frame.
        camera->angles = {halfPi, halfPi, 0.0f};
        camera->setPosition({25.0f, 84.0f, 0.0f});
        camera->updateViewProjection();
        currentCamera = camera;
    }
    void TearDown() override
    {
        VisualLibrary::instance()->clear();
        SceneDrawingTest::TearDown();
    }

    uint32_t at(const Image& frame, const Vector3& point)
    {
        const auto [x, y] = pixelOf(point);
        EXPECT_TRUE(x >= 2 && y >= 2 && x < frameWidth - 2 && y < frameHeight - 2) << x << ", " << y;
        return frame.at(std::clamp(x, 0, frameWidth - 1), std::clamp(y, 0, frameHeight - 1));
    }
    template <class Test>
    bool anyNear(const Image& frame, const Vector3& point, int radius, Test test)
    {
        const auto [cx, cy] = pixelOf(point);
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if (x >= 0 && y >= 0 && x < frameWidth && y < frameHeight && test(frame.at(x, y)))
                    return true;
        return false;
    }
    Vector3 centre(const HexTerrain& terrain, const HexCoord& hex) const
    {
        const Vector2 c = terrain.transform.hexToWorld(hex);
        return {c.x, 0.0f, c.y};
    }
    // The 6 x 6 map of the bundled tiles in rows of one tile each: y = 0 and 1 rocks, 2 and 3
    // water, 4 grass, 5 road, so that hexes of one tile can be compared.
    std::shared_ptr<HexTerrain> rowsOfTiles()
    {
        std::shared_ptr<Visual> tiles;
        EXPECT_TRUE(VisualLibrary::instance()->getVisual("tiles/temperate", tiles)) << trace();
        const std::array<const char*, 6> rows{"rocks", "rocks", "water", "water", "grass", "road"};
        HexMap map;
        for (int x = 0; x < 6; ++x) {
            for (int y = 0; y < 6; ++y) {
                MapHex hex;
                hex.tile = rows[static_cast<size_t>(y)];
                map.hexes[{x, y}] = hex;
            }
        }
        auto terrain = std::make_shared<HexTerrain>();
        terrain->setVisual(tiles);
        terrain->buildFromMap(map);
        terrain->camera = currentCamera.get();
        return terrain;
    }
    Image drawn(HexTerrain& terrain)
    {
        terrain.draw(renderer);
        EXPECT_TRUE(renderer.render()) << trace();
        return backBuffer();
    }
};

TEST_F(HexTerrainPixelTest, TheTerrainWithItsProjectionsAndGrid)
{
    auto terrain = rowsOfTiles();
    ASSERT_EQ(terrain->pieces.size(), 36u) << trace();

    // A shadow 6 across, off the centre of rocks hex (1, 0); hex (4, 0) is the same tile bare.
    const Vector3 offset{1.5f, 0.0f, 1.0f};
    ASSERT_NE(terrain->addShadow({centre(*terrain, {1, 0}).x + offset.x, centre(*terrain, {1, 0}).z + offset.z}, 6.0f), 0);
    // A selection ring on rocks hex (3, 1).
    ASSERT_NE(terrain->addSelection({centre(*terrain, {3, 1}).x, centre(*terrain, {3, 1}).z}), 0);
    DynamicObject::Spawned spawned;
    terrain->update(0.0f, spawned);
    // A path straight along +x over the grass: (1, 4), (2, 5)... direction 1 is (x + 1, y + 1),
    // so run it over (0, 3) -> (1, 4) -> (2, 5).
    const int path = terrain->showPath({{0, 3}, {1, 4}, {2, 5}}, 0);
    ASSERT_NE(path, 0);
    ASSERT_TRUE(terrain->setPathVisible(path, true));

    const Image frame = drawn(*terrain);
    savePicture(frame);

    // The shadow darkens the rocks where its projection puts it, and only there.
    const Vector3 shaded = centre(*terrain, {1, 0}) + offset;
    const Vector3 bare = centre(*terrain, {4, 0}) + offset;
    EXPECT_LT(brightness(at(frame, shaded)) * 2, brightness(at(frame, bare)))
        << std::hex << at(frame, shaded) << " " << at(frame, bare);
    const Vector3 clear{-3.0f, 0.0f, -2.5f};
    EXPECT_NEAR(brightness(at(frame, shaded + clear - offset)), brightness(at(frame, bare + clear - offset)), 30)
        << "outside the shadow";

    // The ring, 3.85 units out along +x (no gap there at angle 0): yellow over the rocks.
    const uint32_t ring = at(frame, centre(*terrain, {3, 1}) + Vector3{3.85f, 0.0f, 0.0f});
    EXPECT_TRUE(red(ring) > 220 && green(ring) > 200 && blue(ring) < 130) << std::hex << ring;
    const uint32_t inside = at(frame, centre(*terrain, {3, 1}) + Vector3{1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(blue(inside) > 60 && std::abs(red(inside) - blue(inside)) < 40) << "grey rocks inside the ring " << std::hex << inside;

    // The middle of the path goes straight on: arrow colour on both sides of the centre along
    // the path (+x), grass across it.
    const Vector3 middle = centre(*terrain, {1, 4});
    for (const float along : {-2.5f, 2.5f}) {
        const uint32_t arrow = at(frame, middle + Vector3{along, 0.0f, 0.0f});
        EXPECT_TRUE(red(arrow) > 200 && green(arrow) > 170 && blue(arrow) < 80) << along << " " << std::hex << arrow;
    }
    const uint32_t across = at(frame, middle + Vector3{0.0f, 0.0f, 3.0f});
    EXPECT_TRUE(green(across) > red(across) && red(across) < 150) << std::hex << across;
    // The start has no tail behind it.
    const uint32_t behind = at(frame, centre(*terrain, {0, 3}) + Vector3{-2.5f, 0.0f, 0.0f});
    EXPECT_TRUE(blue(behind) > red(behind)) << "water behind the start " << std::hex << behind;

    // The grid's green on the edge between water hexes (2, 2) and (3, 3).
    const Vector3 edge = (centre(*terrain, {2, 2}) + centre(*terrain, {3, 3})) * 0.5f + Vector3{0.0f, 0.2f, 0.0f};
    EXPECT_TRUE(anyNear(frame, edge, 2, [](uint32_t c) { return green(c) > 170 && red(c) < 90 && blue(c) < 90; }));
    const Vector3 waterMiddle = centre(*terrain, {2, 2});
    EXPECT_FALSE(anyNear(frame, waterMiddle, 2, [](uint32_t c) { return green(c) > 170 && red(c) < 90; }));
}

// A raised hex in the middle of open grass, seen as the game's camera looks (down at 0.8 from the
// near side): the tile stands on the ground, and no pixel around it shows the void under it.
TEST_F(HexTerrainPixelTest, ARaisedTileStandsOnTheGroundWithNoVoidBesideIt)
{
    std::shared_ptr<Visual> tiles;
    ASSERT_TRUE(VisualLibrary::instance()->getVisual("tiles/temperate", tiles)) << trace();
    HexMap map;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) {
            MapHex hex;
            hex.tile = "grass";
            hex.height = x == 2 && y == 2 ? 1 : 0;
            map.hexes[{x, y}] = hex;
        }
    auto terrain = std::make_shared<HexTerrain>();
    terrain->setVisual(tiles);
    terrain->buildFromMap(map);
    ASSERT_EQ(terrain->pieces.size(), 36u) << trace();
    const Vector3 raised = centre(*terrain, {2, 2});
    // Light from the far side and above: the tile's walls facing the camera are lit.
    renderer.lightDirection = Vector3(0.0f, -1.0f, 1.0f).normalized();
    auto camera = frameCamera();
    camera->angles = {0.0f, 0.8f, 0.0f};
    camera->setPosition({raised.x, 30.0f, raised.z - 30.0f});
    camera->updateViewProjection();
    terrain->camera = camera.get();
    const Image frame = drawn(*terrain);
    savePicture(frame, "raised");

    // Around the raised hex (its top 4 up, the ground about it) down to its neighbours' middles.
    const auto [cx, cy] = pixelOf(raised + Vector3{0.0f, HexTerrain::heightScale, 0.0f});
    const auto [nx, ny] = pixelOf(raised + Vector3{0.0f, 0.0f, -HexTerrain::hexSize});
    const int reach = std::abs(ny - cy) + 4;
    ASSERT_TRUE(cx - reach >= 0 && cy - reach >= 0 && cx + reach < frameWidth && cy + reach < frameHeight);
    int dark = 0;
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
            dark += brightness(frame.at(x, y)) < 30 ? 1 : 0;
    EXPECT_EQ(dark, 0) << "pixels of the void about the raised hex";
}

TEST_F(HexTerrainPixelTest, ATurningRingChangesItsPictureOnlyAtWholeSteps)
{
    auto terrain = rowsOfTiles();
    ASSERT_EQ(terrain->pieces.size(), 36u) << trace();
    const Vector3 hex = centre(*terrain, {3, 1});
    ASSERT_NE(terrain->addSelection({hex.x, hex.z}), 0);
    DynamicObject::Spawned spawned;
    terrain->update(0.0f, spawned);
    const Image first = drawn(*terrain);
    savePicture(first, "AtAStep");

    // A frame's turn, well under half a step: not a pixel moves.
    terrain->update(1.0f / 60.0f, spawned);
    const Image frameLater = drawn(*terrain);
    EXPECT_EQ(frameLater.pixels, first.pixels);

    // A step's time later the ring stands at the next step: its pixels, and only its hex's, move.
    terrain->update(HexTerrain::drawnSpinStep / HexTerrain::selectionSpin, spawned);
    const Image stepLater = drawn(*terrain);
    savePicture(stepLater, "AStepLater");
    const auto [cx, cy] = pixelOf(hex);
    const auto [rx, ry] = pixelOf(hex + Vector3{5.0f, 0.0f, 0.0f});
    const int reach = std::abs(rx - cx) + std::abs(ry - cy) + 2;
    int movedInside = 0;
    int movedOutside = 0;
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            if (stepLater.at(x, y) == first.at(x, y))
                continue;
            const bool inside = std::abs(x - cx) <= reach && std::abs(y - cy) <= reach;
            ++(inside ? movedInside : movedOutside);
        }
    }
    EXPECT_GT(movedInside, 0);
    EXPECT_EQ(movedOutside, 0);
}

} // namespace hexTerrainPixelTest
} // namespace vx
