#include "game/DynamicObject.h"
#include "game/FlasherAction.h"
#include "game/World.h"
#include "graphics/DrawItem.h"
#include "graphics/MeshSamples.h"
#include "graphics/Visual.h"
#include "graphics/VisualLibrary.h"
#include "graphics/desktop/SceneDrawingTest.h"
#include "graphics/materials/ColorDef.h"
#include "graphics/materials/Effect.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace vx {
namespace flasherPixelTest {

constexpr int frameWidth = 96;
constexpr int frameHeight = 96;
// The quad's colour, (0.2, 0.8, 0.4), within a step of rounding.
bool isQuadColour(uint32_t c)
{
    const auto near = [](uint32_t value, int expected) { return std::abs(static_cast<int>(value & 0xff) - expected) <= 2; };
    return near(c >> 16, 51) && near(c >> 8, 204) && near(c, 102);
}

// A dynamic object in the World whose visual is one flat-coloured quad, eight units wide, facing a
// camera 20 units away; its definition starts the flasher "blink" (dark 2 s, lit 1 s) on that
// quad when the object is added to the world.
class FlasherPixelTest : public test::SceneDrawingTest {
protected:
    FlasherPixelTest() : SceneDrawingTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        auto camera = frameCamera();
        renderer.lightDirection = orbit(*camera, 0.0f, 20.0f);
        currentCamera = camera;
    }
    // The objects' buffers go while the device is still there.
    void TearDown() override
    {
        world.clear();
        SceneDrawingTest::TearDown();
    }

    std::shared_ptr<DynamicObject> flashingQuad()
    {
        // Both windings, so that the quad shows whichever way culling turns.
        auto mesh = test::makeMesh({{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}}, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2},
                                   {Submesh{0, 4, 0, 4, 0}}, {std::make_shared<ColorDef>(Vector4(0.2f, 0.8f, 0.4f, 1.0f))});
        EXPECT_TRUE(mesh && mesh->onRestored());
        mesh->setName("panel");
        auto visual = VisualLibrary::createRootBoneVisual();
        EXPECT_TRUE(visual->attachDrawable(0, mesh));

        auto object = std::make_shared<DynamicObject>();
        object->setVisual(visual);
        FlasherBinder blink;
        blink.name = "blink";
        blink.drawableNames = {"panel"};
        blink.onTime = 1.0f;
        blink.offTime = 2.0f;
        object->flasherBindings.push_back(blink);
        auto start = std::make_shared<FlasherAction>();
        start->flasher = "blink";
        object->events["addToWorld"] = {start};
        EXPECT_TRUE(object->onRestored());
        return object;
    }

    // Quarter-second frames of the world up to `until` seconds, then the picture of the last.
    Image runUntil(float until)
    {
        while (elapsed + 0.125f < until) {
            world.update(0.25f);
            elapsed += 0.25f;
        }
        world.draw(renderer);
        EXPECT_TRUE(renderer.render()) << trace();
        return backBuffer();
    }

    World world;
    float elapsed = 0.0f;
};

TEST_F(FlasherPixelTest, TheQuadIsDarkAtOneSecondAndLitAtTwoAndAHalf)
{
    world.addEffectObject(flashingQuad());
    const Image dark = runUntil(1.0f);
    savePicture(dark, "1s");
    const Image lit = runUntil(2.5f);
    savePicture(lit, "2.5s");
    ASSERT_EQ(lit.pixels.size(), static_cast<size_t>(frameWidth * frameHeight));

    // The quad's middle, clear of its edges (it spans far more than these few pixels).
    for (int dy : {-4, 0, 4})
        for (int dx : {-4, 0, 4}) {
            const int x = frameWidth / 2 + dx;
            const int y = frameHeight / 2 + dy;
            EXPECT_EQ(dark.at(x, y) & 0xffffffu, 0u) << x << ", " << y;
            EXPECT_TRUE(isQuadColour(lit.at(x, y))) << std::hex << lit.at(x, y) << " at " << std::dec << x << ", " << y;
        }
    // The corner of the frame is outside the quad in both.
    EXPECT_EQ(lit.at(2, 2) & 0xffffffu, 0u);
}

} // namespace flasherPixelTest
} // namespace vx
