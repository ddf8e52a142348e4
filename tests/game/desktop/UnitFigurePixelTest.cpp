/*
 * Plays one attack through the real world, terrain and figures and judges it by the colours in the
 * drawn frame. SetUp loads the bundled data and fixes a camera looking straight down; the test
 * then builds the field, places two figures and steps time with frames(). drawFrame() turns the
 * current state into a picture, and countNear() counts matching pixels around a world point
 * projected to the screen. The terrain must exist before figure() is called, since each figure is
 * stood on it. The libraries and the window manager are shared singletons, so they are emptied
 * around the test.
 */
#include "graphics/desktop/SceneDrawingTest.h"
#include "support/Channels.h"
#include "support/MathNear.h"

#include "brask/Camera.h"
#include "brask/io/PersistableFactory.h"
#include "game/GameObject.h"
#include "game/HexTerrain.h"
#include "game/Projectile.h"
#include "game/World.h"
#include "graphics/DrawItem.h"
#include "graphics/MeshLibrary.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "graphics/materials/Effect.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"
#include "world/HexMap.h"
#include "world/MapHex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace vx {
namespace unitFigurePixelTest {

constexpr int frameWidth = 640;
constexpr int frameHeight = 480;
using test::halfPi;

using test::blue;
using test::green;
using test::red;

// The rocket's orange, lit from above.
bool rocketOrange(uint32_t c) { return red(c) > 200 && green(c) > 90 && green(c) < 190 && blue(c) < 80; }
// The damage font's red.
bool damageRed(uint32_t c) { return red(c) > 190 && green(c) < 100 && blue(c) < 100; }

// The shipped heavy tank fires at the shipped infantry across a small grass field seen from
// above; the shot is drawn in flight, the damage number after the impact.
class UnitFigurePixelTest : public test::SceneDrawingTest {
protected:
    UnitFigurePixelTest() : SceneDrawingTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be asked for
        // here before the device is used.
        if (HasFatalFailure())
            return;
        for (const char* folder : {"textures", "definitions", "fonts"})
            data.copyBundled(folder);
        VisualLibrary::instance()->clear();
        MeshLibrary::instance()->clear();
        FontManager::instance()->releaseAll();
        for (const auto& file : FontManager::startupFontFiles())
            ASSERT_TRUE(FontManager::loadFontFile(file)) << file;
        renderer.init(platform::Platform::instance().window(), WindowManager::instance());
        // The interface gets the size of the drawn frame, so its pixels and those of pixelOf()
        // share one scale.
        ScreenRect::instance()->setRect({0, 0, frameWidth, frameHeight});
        // The light falls the way the camera looks, so the surfaces turned to the viewer are the
        // lit ones and the colour thresholds hold.
        renderer.lightDirection = Vector3(0.0f, -1.0f, 0.0f);
        auto camera = frameCamera();
        // The field's z axis across the frame, seen from straight above its middle.
        camera->angles = {halfPi, halfPi, 0.0f};
        // Above x = 10 and z = 15, half way between the tank at z = 0 and the infantry at z = 30,
        // so both are in view.
        camera->setPosition({10.0f, 55.0f, 15.0f});
        camera->updateViewProjection();
        currentCamera = camera;
        // Set once is enough here: the camera stands still for the whole test.
        WindowManager::instance()->viewProjection = Matrix44::multiply(camera->view().toMatrix4x4(), camera->projection());
    }
    void TearDown() override
    {
        // Users go before what they use: first the world's objects, then the open windows, then
        // the visuals, meshes and fonts, and last the base class that was set up first.
        world.clear();
        for (const auto& open : WindowManager::instance()->root()->getChildren())
            open->markRemoved();
        WindowManager::instance()->update(0.0f);
        VisualLibrary::instance()->clear();
        MeshLibrary::instance()->clear();
        FontManager::instance()->releaseAll();
        SceneDrawingTest::TearDown();
    }

    // How many pixels of the box around the point (half sides dx, dy, shifted up by lift) pass.
    template <class Test>
    int countNear(const Image& frame, const Vector3& point, int dx, int dy, int lift, Test test)
    {
        // Screen y grows downwards, so a positive lift moves the box up. With dy = 20 and lift =
        // 20 it spans the rows from cy - 40 to cy. Positions off the frame are skipped, not read.
        const auto [cx, cy] = pixelOf(point);
        int n = 0;
        for (int y = cy - lift - dy; y <= cy - lift + dy; ++y)
            for (int x = cx - dx; x <= cx + dx; ++x)
                if (x >= 0 && y >= 0 && x < frameWidth && y < frameHeight && test(frame.at(x, y)))
                    ++n;
        return n;
    }
    std::shared_ptr<GameObject> figure(const std::string& display, const Vector2& at)
    {
        std::shared_ptr<GameObject> made;
        // A restore that reports success but leaves no object counts as a failure too. The caller
        // gets null and must check it.
        EXPECT_TRUE(PersistableFactory::instance()->restore("unitdisplays/" + display, made) && made) << trace();
        if (!made)
            return nullptr;
        made->setTerrain(terrain);
        made->placeOnGround(at);
        world.addGameObject(made);
        return made;
    }
    Image drawFrame(const std::string& suffix)
    {
        world.draw(renderer);
        EXPECT_TRUE(renderer.render()) << trace();
        Image frame = backBuffer();
        savePicture(frame, suffix);
        return frame;
    }
    void frames(float seconds)
    {
        // Fixed steps of 0.02 s, with the world and the windows advanced by the same time;
        // frames(0.02f) is exactly one step.
        for (float t = 0.0f; t < seconds; t += 0.02f) {
            world.update(0.02f);
            WindowManager::instance()->update(0.02f);
        }
    }

    World world;
    std::shared_ptr<HexTerrain> terrain;
};

TEST_F(UnitFigurePixelTest, ATankFiresARocketAtInfantryAndTheCriticalDamageFloatsAboveIt)
{
    std::shared_ptr<Visual> tiles;
    ASSERT_TRUE(VisualLibrary::instance()->getVisual("tiles/temperate", tiles)) << trace();
    HexMap map;
    // Hexes around the line x = 10 from z = -5 to z = 35.
    for (int x = -2; x < 4; ++x) {
        for (int y = 0; y < 5; ++y) {
            MapHex hex;
            hex.tile = "grass";
            map.hexes[{x, y}] = hex;
        }
    }
    terrain = std::make_shared<HexTerrain>();
    terrain->setVisual(tiles);
    terrain->buildFromMap(map);
    // A raw pointer that owns nothing: currentCamera has to stay alive as long as the terrain uses
    // it.
    terrain->camera = currentCamera.get();
    world.setTerrain(terrain);

    const Vector2 tankAt{10.0f, 0.0f};
    const Vector2 infantryAt{10.0f, 30.0f};
    auto tank = figure("heavytank", tankAt);
    auto infantry = figure("infantry", infantryAt);
    ASSERT_TRUE(tank && infantry);
    frames(0.1f);
    tank->attack(12, true, false, infantry);

    // Aimed (the tank faces the target already) and fired: the rocket flies.
    std::shared_ptr<Projectile> rocket;
    // Waits at most 100 steps, about 2 s, and stops at the first step after which a projectile is
    // among the effects.
    for (int i = 0; i < 100 && !rocket; ++i) {
        frames(0.02f);
        for (const auto& effect : world.effectObjects)
            if (auto p = std::dynamic_pointer_cast<Projectile>(effect))
                rocket = p;
    }
    ASSERT_TRUE(rocket) << trace();
    while (rocket->elapsed < rocket->flightTime * 0.5f)
        frames(0.02f);
    ASSERT_FALSE(rocket->hit);
    const Vector3 inFlight = rocket->position;
    // Half way along the 30 units is z = 15; the bounds allow 7 units to either side.
    EXPECT_GT(inFlight.z, 8.0f);
    EXPECT_LT(inFlight.z, 22.0f);

    const Image flight = drawFrame("flight");
    EXPECT_GT(countNear(flight, inFlight, 6, 6, 0, rocketOrange), 3) << "the rocket mid-way";
    // The same colour must be missing at the tank, or the count above could come from something
    // other than the flying rocket.
    EXPECT_EQ(countNear(flight, {tankAt.x, 0, tankAt.y}, 20, 20, 0, rocketOrange), 0) << "not at the tank";
    const Vector3 target{infantryAt.x, 0.0f, infantryAt.y};
    // This box covers the rows from 70 to 10 px above the target point, where the number will
    // later rise.
    EXPECT_EQ(countNear(flight, target, 40, 30, 40, damageRed), 0) << "no number before the impact";

    // The shared pointer taken above keeps the rocket readable here, even if the world has let it
    // go on impact.
    for (int i = 0; i < 200 && !rocket->hit; ++i)
        frames(0.02f);
    ASSERT_TRUE(rocket->hit);
    EXPECT_EQ(infantry->getState(), GameObjectState::Damage);
    // The number rises 50 px a second: after 0.4 s it stands about 20 px over the target.
    frames(0.4f);
    const Image impact = drawFrame("impact");
    EXPECT_GT(countNear(impact, target, 40, 20, 20, damageRed), 20) << "Crit! 12 in red over the infantry";
    EXPECT_EQ(countNear(impact, {tankAt.x, 0, tankAt.y}, 40, 20, 20, damageRed), 0) << "not over the tank";
}

} // namespace unitFigurePixelTest
} // namespace vx
