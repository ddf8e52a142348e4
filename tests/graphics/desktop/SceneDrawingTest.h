#pragma once

// The base of tests that draw a 3D scene through the game's renderer (no post-processing) with the
// shipped effects, on a back buffer of the given size, and read the frame back.

#include "brask/Camera.h"
#include "graphics/Device.h"
#include "graphics/Renderer.h"
#include "platform/Platform.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

namespace vx::test {

class SceneDrawingTest : public DrawingTest {
protected:
    SceneDrawingTest(int frameWidth, int frameHeight) : frameWidth_(frameWidth), frameHeight_(frameHeight) {}

    void SetUp() override
    {
        DrawingTest::SetUp();
        ASSERT_TRUE(Device::instance()->resetDevice(frameWidth_, frameHeight_,
                                                    device().presentParameters().backBufferFormat, false));
        data.copyBundled("effects");
        renderer.postProcessing = false;
        renderer.init(platform::Platform::instance().window(), nullptr);
    }
    void TearDown() override
    {
        currentCamera.reset();
        DrawingTest::TearDown();
    }

    // A camera over the whole frame, its projection made, not placed yet.
    std::shared_ptr<Camera> frameCamera() const
    {
        auto made = std::make_shared<Camera>();
        made->setBounds({-1000.0f, -1000.0f, -1000.0f}, 1000.0f, 1000.0f, 1000.0f);
        made->aspectRatio = static_cast<float>(frameWidth_) / static_cast<float>(frameHeight_);
        made->screenWidth = frameWidth_;
        made->screenHeight = frameHeight_;
        made->updateProjection();
        return made;
    }
    // The camera `distance` units from the origin, looking at it, turned by yaw; its forward axis.
    static Vector3 orbit(Camera& camera, float yaw, float distance)
    {
        camera.angles = {yaw, 0.0f, 0.0f};
        camera.rebuildView();
        const Vector3 forward = Matrix43::invert(camera.view()).row(2).normalized();
        camera.setPosition(forward * -distance);
        camera.rebuildView();
        camera.updateViewProjection();
        return forward;
    }
    // The frame pixel of a world point seen by the current camera.
    std::pair<int, int> pixelOf(const Vector3& point) const
    {
        const Vector3 ndc = currentCamera->project(point);
        return {static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * static_cast<float>(frameWidth_))),
            static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * static_cast<float>(frameHeight_)))};
    }
    // What the renderer left in the back buffer.
    Image backBuffer()
    {
        Image picture;
        picture.width = frameWidth_;
        picture.height = frameHeight_;
        EXPECT_EQ(device().getBackBufferData(picture.pixels), platform::GraphicsResult::Ok);
        return picture;
    }

    DataFolder data;
    Renderer renderer;

private:
    int frameWidth_;
    int frameHeight_;
};

} // namespace vx::test
