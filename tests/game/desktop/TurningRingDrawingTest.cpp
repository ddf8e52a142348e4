// A selected unit's turning ring on the bundled terrain, with a shadow on its hex, a panel of the
// window tree over part of it and one far from it, drawn on Mesa as the game draws it: a frame
// where only the ring turned is drawn again over the ring's region alone (what cannot reach the
// region left out), on the kept last frame and, once kept, the kept ground below the ring;
// whatever else changed with it (a panel, the camera) has the frame drawn whole. Either way the
// picture is the one a whole frame draws, pixel for pixel. The pictures go to the test-output
// folder.
#include "RingScene.h"
#include "WindowedSceneTest.h"
#include "support/Channels.h"

#include "brask/Camera.h"
#include "game/HexTerrain.h"
#include "graphics/DrawItem.h"
#include "graphics/Drawable.h"
#include "graphics/ScreenBounds.h"
#include "graphics/Visual.h"
#include "ui/Font.h"
#include "ui/TextControl.h"
#include "ui/WindowColor.h"
#include "world/HexMap.h"
#include "world/MapHex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vx {
namespace turningRingDrawingTest {

constexpr int frameWidth = 640;
constexpr int frameHeight = 480;
constexpr uint32_t panelColour = 0xff3050a0;
constexpr uint32_t changedPanelColour = 0xffa05030;

class TurningRingDrawingTest : public test::WindowedSceneTest {
protected:
    TurningRingDrawingTest() : WindowedSceneTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        WindowedSceneTest::SetUp();
        if (HasFatalFailure())
            return;
        renderer.lightDirection = Vector3(0.3f, -1.0f, 0.4f).normalized();
        currentCamera = frameCamera();

        terrain = test::ringField();
        ASSERT_TRUE(terrain) << SceneDrawingTest::trace();
        const Vector2 ring = test::aimAtTheRing(*terrain, ringCentre);
        ASSERT_NE(terrain->addSelection(ring), 0);
        // A unit's shadow on the ring's hex: it stands while the ring turns.
        ASSERT_NE(terrain->addShadow({ring.x + 2.0f, ring.y + 1.0f}, 6.0f), 0);
        DynamicObject::Spawned spawned;
        terrain->update(0.0f, spawned);

        // A panel with a line of text whose left part lies over the ring's hex, so that the
        // ring's region cuts through both.
        const auto [cx, cy] = pixelOf(ringCentre);
        panelColourLook = std::make_shared<WindowColor>();
        setPanelColour(panelColour);
        WindowManager::instance()->setVisualQuad(*panelColourLook);
        panel = test::addTextPanel(panelColourLook, {cx - 20, cy - 12});
        // And a panel far from the ring, in the frame's corner.
        corner = std::make_shared<Window>();
        corner->name = "corner";
        corner->position = {8, 8};
        corner->size = {60, 20};
        corner->setVisual(panelColourLook);
        WindowManager::instance()->addWindow(true, corner, WindowScope::session());
    }
    void TearDown() override
    {
        if (panel)
            panel->close();
        if (corner)
            corner->close();
        WindowManager::instance()->update(1.0f);
        panel.reset();
        corner.reset();
        panelColourLook.reset();
        terrain.reset();
        renderer.redrawRegions = true;
        WindowedSceneTest::TearDown();
    }

    void setPanelColour(uint32_t argb)
    {
        const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xff) / 255.0f; };
        panelColourLook->setColor({channel(16), channel(8), channel(0), channel(24)});
    }
    // One frame as the game draws it: the windows updated, the terrain and the tree drawn.
    Image frame()
    {
        const Matrix44 toClip = Matrix44::multiply(currentCamera->view().toMatrix4x4(), currentCamera->projection());
        WindowManager::instance()->viewProjection = toClip;
        WindowManager::instance()->update(0.0f);
        WindowManager::instance()->update(0.0f);
        terrain->draw(renderer);
        // Where the changing items' boxes reach, taken to the screen turned with them and as the
        // world boxes around them.
        changingReach = {};
        const auto unite = [](std::optional<platform::Rect>& into, const std::optional<platform::Rect>& box) {
            if (box)
                into = into ? united(*into, *box) : *box;
        };
        for (const DrawItem* item : renderer.frameItems())
            if (item->changing && item->drawable && item->drawable->drawnBounds()) {
                const BoundingBox& box = *item->drawable->drawnBounds();
                unite(changingReach.turned,
                      screenBounds(box, item->world.toMatrix4x4() * toClip, frameWidth, frameHeight));
                unite(changingReach.around, screenBounds(box.transform(item->world), toClip, frameWidth, frameHeight));
            }
        EXPECT_TRUE(renderer.render()) << SceneDrawingTest::trace();
        return backBuffer();
    }
    // The same scene drawn as a whole frame, as it would be without a kept frame.
    Image wholeFrame()
    {
        renderer.redrawRegions = false;
        renderer.redrawNextFrame();
        Image whole = frame();
        renderer.redrawRegions = true;
        return whole;
    }
    void turnOneStep()
    {
        DynamicObject::Spawned spawned;
        terrain->update(HexTerrain::drawnSpinStep / HexTerrain::selectionSpin, spawned);
    }

    std::shared_ptr<HexTerrain> terrain;
    struct Reach {
        std::optional<platform::Rect> turned;
        std::optional<platform::Rect> around;
    } changingReach;
    Vector3 ringCentre;
    std::shared_ptr<WindowColor> panelColourLook;
    std::shared_ptr<Window> panel;
    std::shared_ptr<Window> corner;
};

// Pixels that differ between two pictures, and how many of them lie outside the rectangle.
struct Difference {
    int pixels = 0;
    int outside = 0;
};
Difference difference(const Image& a, const Image& b, const platform::Rect& region)
{
    Difference d;
    for (int y = 0; y < frameHeight; ++y)
        for (int x = 0; x < frameWidth; ++x)
            if (a.at(x, y) != b.at(x, y)) {
                ++d.pixels;
                if (x < region.left || x >= region.right || y < region.top || y >= region.bottom)
                    ++d.outside;
            }
    return d;
}

TEST_F(TurningRingDrawingTest, ARingStepAloneRedrawsItsRegionAndAnythingElseTheWholeFrame)
{
    struct Case {
        const char* name;
        // A step of the ring drawn first, with what else changes in it (none: no such step).
        std::function<void()> lead;
        // What changes in the frame the ring turns a step in, besides the ring.
        std::function<void()> change;
        bool regionOnly;
        // The region is drawn on the kept ground below the ring (the terrain and the shadow),
        // which a whole frame the ring turned in keeps.
        bool onKeptGround;
        // Something reaches the back buffer after the present: the frame there is no longer the
        // last one, and only a kept copy of it still is.
        bool touchesBackBuffer = false;
    };
    const Case cases[] = {
        {"RingAlone", nullptr, [] {}, true, false},
        {"TwoRingSteps", [] {}, [] {}, true, false},
        {"RingOnTheKeptGround", [this] { setPanelColour(changedPanelColour); }, [] {}, true, true},
        {"PanelColour", nullptr, [this] { setPanelColour(changedPanelColour); }, false, false},
        {"PanelMoved", nullptr, [this] { panel->position.x += 30; }, false, false},
        {"CameraMoved", nullptr,
         [] {
             currentCamera->setPosition(currentCamera->position() + Vector3{1.0f, 0.0f, 0.0f});
             currentCamera->rebuildView();
             currentCamera->updateViewProjection();
         },
         false, false},
        {"BackBufferTouched", nullptr,
         [this] {
             ASSERT_EQ(device().clear(platform::ClearFlags::Target, 0xffff00ff, 1.0f, 0), platform::GraphicsResult::Ok);
         },
         true, false, true},
    };
    const auto [cx, cy] = pixelOf(ringCentre);
    // Each on the frame the present leaves in the back buffer (the offscreen window keeps it), and
    // on a kept copy, as where the window's swap makes no such promise.
    for (const bool onPresented : {true, false})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (onPresented ? ", on the presented frame" : ", on a kept copy"));
        platform::PresentParameters asked = device().presentParameters();
        if (asked.keepPresentedFrame != onPresented) {
            asked.keepPresentedFrame = onPresented;
            ASSERT_EQ(device().reset(asked), platform::GraphicsResult::Ok);
            renderer.redrawNextFrame();
        }
        ASSERT_EQ(device().canPresentKeepingBackBuffer(), onPresented);
        setPanelColour(panelColour);
        // Two frames of the same picture: the second is the kept one the next step is drawn on.
        Image before = frame();
        frame();
        if (c.lead) {
            turnOneStep();
            c.lead();
            before = frame();
        }
        const uint64_t regionsBefore = renderer.regionFrames();

        turnOneStep();
        c.change();
        const Image after = frame();
        savePicture(after, std::string(c.name) + (onPresented ? "" : "-kept-copy"));
        const bool regionOnly = renderer.regionFrames() != regionsBefore;
        EXPECT_EQ(regionOnly, c.regionOnly && !(c.touchesBackBuffer && onPresented));
        if (c.onKeptGround) {
            EXPECT_GT(renderer.groundItemsCopied(), 0u);
        }

        // Every pixel as a whole frame draws it: inside the region the ring, the panel and the
        // text drawn again, outside it the kept frame.
        const Image whole = wholeFrame();
        const Difference stale = difference(after, whole, {});
        EXPECT_EQ(stale.pixels, 0);

        if (regionOnly && renderer.lastRegion()) {
            const platform::Rect region = *renderer.lastRegion();
            // The ring's hex and the panel's corner over it, not the whole screen.
            EXPECT_TRUE(cx >= region.left && cx < region.right && cy >= region.top && cy < region.bottom);
            EXPECT_LT(region.width() * region.height() * 4, frameWidth * frameHeight);
            const Difference moved = difference(before, after, region);
            EXPECT_GT(moved.pixels, 0) << "the ring did not turn";
            EXPECT_EQ(moved.outside, 0);
            // The hex piece under the ring is turned in the world: the region is what its box
            // reaches turned with it, less than the world box around it would.
            ASSERT_TRUE(changingReach.turned && changingReach.around);
            const platform::Rect& turned = *changingReach.turned;
            EXPECT_TRUE(region.left >= turned.left && region.top >= turned.top && region.right <= turned.right &&
                        region.bottom <= turned.bottom);
            EXPECT_LT(int64_t{region.width()} * region.height(),
                      int64_t{changingReach.around->width()} * changingReach.around->height());
        }
        if (c.name == std::string("PanelColour")) {
            // The whole panel shows its new colour, far from the ring too.
            const Image& shown = after;
            const int x = panel->absoluteRect.right - 4;
            const int y = panel->absoluteRect.bottom - 3;
            EXPECT_TRUE(colourNear(shown.at(x, y), changedPanelColour, 2))
                << std::hex << shown.at(x, y) << " at " << std::dec << x << ", " << y;
        }
    }
}

} // namespace turningRingDrawingTest
} // namespace vx
