/*
 * Draws a box through the application's own frame loop while the window goes to full screen, back
 * and to a larger size, then reads the back buffer to see that the picture survived. The window's
 * messages are handled before each frame, which is where a new window size reaches the device.
 * Much of the state lives in singletons, so the fixture sets it up before the application starts
 * and puts it back before the device goes.
 */
#include "../TestApplication.h"
#include "support/Channels.h"

#include "app/Application.h"
#include "app/DisplaySettings.h"
#include "brask/Camera.h"
#include "game/DynamicObject.h"
#include "game/World.h"
#include "graphics/Device.h"
#include "graphics/Mesh.h"
#include "graphics/MeshLibrary.h"
#include "graphics/Renderer.h"
#include "platform/Platform.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "ui/FontManager.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vx {
namespace applicationPictureTest {

// The shipped box, five times its size, standing where the start-up camera looks.
class BoxObject : public DynamicObject {
public:
    explicit BoxObject(std::shared_ptr<Mesh> mesh_) : mesh(std::move(mesh_))
    {
        // Five on the diagonal scales each axis alike with no turn, so a corner at 1 lands 5 from
        // the centre.
        transform.setRow(0, {5.0f, 0.0f, 0.0f});
        transform.setRow(1, {0.0f, 5.0f, 0.0f});
        transform.setRow(2, {0.0f, 0.0f, 5.0f});
        transform.setTranslation(centre);
    }
    void draw(Renderer& renderer) override
    {
        // The transform is state of the renderer, so it has to be in place before the mesh is
        // submitted.
        renderer.worldTransform = transform;
        mesh->submit(renderer, 1.0f);
    }
    static constexpr Vector3 centre{0.0f, 0.0f, 19.0f};
    std::shared_ptr<Mesh> mesh;
    Matrix43 transform;
};

using test::blue;
using test::green;
using test::red;

class ApplicationPictureTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function; without this check
        // the rest would run on a half-made fixture.
        if (HasFatalFailure())
            return;
        for (const char* folder : {"effects", "fonts", "definitions", "config", "cursors", "textures", "meshes"})
            data.copyBundled(folder);
        MeshLibrary::instance()->clear();
        FontManager::instance()->releaseAll();
        window().place({0, 0, 96, 72});
        // Switched off before init and back on in TearDown, because the renderer is shared with
        // other tests.
        Renderer::instance()->postProcessing = false;
        Renderer::instance()->init(window(), WindowManager::instance());
        auto& display = *DisplaySettings::instance();
        display.windowHandle = &window();
        display.fullScreen = false;
        display.fullScreenRect = window().screenRect();
    }
    void TearDown() override
    {
        test::resetApplicationState();
        for (const auto& open : WindowManager::instance()->root()->getChildren())
            open->close();
        for (int i = 0; i < 3; ++i)
            WindowManager::instance()->update(0.016f);
        MeshLibrary::instance()->clear();
        FontManager::instance()->releaseAll();
        Renderer::instance()->postProcessing = true;
        DrawingTest::TearDown();
    }
    static platform::Window& window() { return platform::Platform::instance().window(); }
    // What the main loop does with the window's messages.
    void handleWindowMessages(Application& app)
    {
        // The queue is emptied on every call; a size change reported during a size move is passed
        // over, so dragging an edge does not resize the device at each step.
        while (auto event = window().nextEvent())
            if (event->kind == platform::WindowEvent::Kind::SizeChanged && !event->inSizeMove)
                app.resizeDevice();
    }
    void runFrames(Application& app, int count)
    {
        for (int i = 0; i < count; ++i) {
            handleWindowMessages(app);
            ASSERT_TRUE(app.runFrame());
        }
    }
    const platform::PresentParameters& presented() { return device().presentParameters(); }

    test::DataFolder data;
};

TEST_F(ApplicationPictureTest, TheWorldIsDrawnThroughFullScreenSwitchesAndAResize)
{
    test::TestApplication app;
    ASSERT_TRUE(app.initialize()) << trace();
    std::shared_ptr<Mesh> box;
    ASSERT_TRUE(MeshLibrary::instance()->getMesh("box", box)) << trace();
    World::instance()->addEffectObject(std::make_shared<BoxObject>(box));
    app.resizeDevice();
    runFrames(app, 2);

    ASSERT_TRUE(DisplaySettings::instance()->toggleFullScreen());
    runFrames(app, 2);
    // The device follows the full-screen window's client area (the offscreen driver's screen
    // may be no larger than the window).
    EXPECT_EQ(presented().backBufferWidth, window().clientRect().width());
    EXPECT_EQ(presented().backBufferHeight, window().clientRect().height());
    EXPECT_FALSE(presented().windowed);

    ASSERT_TRUE(DisplaySettings::instance()->toggleFullScreen());
    runFrames(app, 2);
    EXPECT_EQ(window().windowRect(), (platform::Rect{0, 0, 96, 72}));
    EXPECT_TRUE(presented().windowed);

    // The test does not call resizeDevice for this; runFrames does so when the size message
    // arrives.
    window().place({0, 0, 128, 96});
    runFrames(app, 3);
    EXPECT_FALSE(app.deviceLost);
    const platform::Rect client = window().clientRect();
    // The image below takes its width and height from the client area, so these must match the
    // back buffer before its pixels are indexed.
    ASSERT_EQ(presented().backBufferWidth, client.width());
    ASSERT_EQ(presented().backBufferHeight, client.height());
    // One update a frame: 2 + 2 + 2 + 3 = 9, so the switches neither lost nor added one.
    EXPECT_EQ(app.updates.size(), 9u);

    Image frame;
    frame.width = client.width();
    frame.height = client.height();
    ASSERT_EQ(device().getBackBufferData(frame.pixels), platform::GraphicsResult::Ok);
    savePicture(frame);

    // The box's front face where the camera puts its middle; the clear colour in the corners.
    const Vector3 ndc = currentCamera->project({0.0f, 0.0f, BoxObject::centre.z - 5.0f});
    // Projected coordinates run from -1 to 1 with y upwards, while pixel rows run downwards. At a
    // width of 128 an x of 0 gives column 64; y is flipped first.
    const int x = static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * static_cast<float>(frame.width)));
    const int y = static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * static_cast<float>(frame.height)));
    ASSERT_TRUE(x > 3 && y > 3 && x < frame.width - 3 && y < frame.height - 3) << x << ", " << y;
    const uint32_t middle = frame.at(x, y);
    // Bounds rather than an exact colour: a black pixel fails on red, a white one on green and
    // blue.
    EXPECT_TRUE(red(middle) > 60 && green(middle) < 60 && blue(middle) < 60) << std::hex << middle;
    EXPECT_EQ(frame.at(2, 2), 0xff000000u);
    EXPECT_EQ(frame.at(frame.width - 3, 2), 0xff000000u);
}

} // namespace applicationPictureTest
} // namespace vx
