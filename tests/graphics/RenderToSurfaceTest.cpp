#include "graphics/RenderToSurface.h"

#include "GraphicsTestDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

using platform::GraphicsResult;

class RenderToSurfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(device.start());
        ASSERT_EQ(device.device().createTexture(64, 32, 1, platform::Usage::RenderTarget, platform::PixelFormat::A8R8G8B8,
                                                platform::Pool::Default, texture),
                  GraphicsResult::Ok);
        ASSERT_EQ(device.device().createTexture(16, 16, 1, platform::Usage::RenderTarget, platform::PixelFormat::A8R8G8B8,
                                                platform::Pool::Default, other),
                  GraphicsResult::Ok);
    }
    // The calls recorded since the mark.
    std::vector<std::string> callsSince(size_t mark)
    {
        const auto& calls = device.device().state().calls;
        return {calls.begin() + static_cast<std::ptrdiff_t>(mark), calls.end()};
    }

    test::GraphicsTestDevice device;
    std::shared_ptr<platform::DeviceTexture> texture;
    std::shared_ptr<platform::DeviceTexture> other;
};

TEST_F(RenderToSurfaceTest, DrawsIntoTheTextureAndPutsTheKeptTargetBack)
{
    auto& d = device.device();
    ASSERT_EQ(d.setRenderTarget(other), GraphicsResult::Ok);
    const size_t mark = d.state().calls.size();
    RenderToSurface surface;
    ASSERT_EQ(surface.beginScene(texture), GraphicsResult::Ok);
    EXPECT_EQ(d.renderTarget(), texture);
    EXPECT_EQ(surface.beginScene(texture), GraphicsResult::InvalidCall);
    ASSERT_EQ(surface.endScene(), GraphicsResult::Ok);
    EXPECT_EQ(d.renderTarget(), other);
    EXPECT_EQ(callsSince(mark), (std::vector<std::string>{"setRenderTarget texture", "beginScene", "endScene",
                                                          "setRenderTarget texture"}));
    EXPECT_EQ(surface.endScene(), GraphicsResult::InvalidCall);

    // From the back buffer, back to the back buffer.
    ASSERT_EQ(d.setRenderTarget(nullptr), GraphicsResult::Ok);
    ASSERT_EQ(surface.beginScene(texture), GraphicsResult::Ok);
    ASSERT_EQ(surface.endScene(), GraphicsResult::Ok);
    EXPECT_EQ(d.renderTarget(), nullptr);
}

TEST_F(RenderToSurfaceTest, AFailedBeginLeavesTheDeviceAsItWas)
{
    auto& d = device.device();
    RenderToSurface surface;
    // The frame's scene is open: the texture cannot begin one of its own.
    ASSERT_EQ(d.beginScene(), GraphicsResult::Ok);
    EXPECT_EQ(surface.beginScene(texture), GraphicsResult::InvalidCall);
    EXPECT_EQ(d.renderTarget(), nullptr);
    EXPECT_FALSE(surface.inScene());
    ASSERT_EQ(d.endScene(), GraphicsResult::Ok);

    // Not a render target.
    std::shared_ptr<platform::DeviceTexture> plain;
    ASSERT_EQ(d.createTexture(8, 8, 1, 0, platform::PixelFormat::A8R8G8B8, platform::Pool::Managed, plain),
              GraphicsResult::Ok);
    EXPECT_EQ(surface.beginScene(plain), GraphicsResult::InvalidCall);
    EXPECT_EQ(surface.beginScene(nullptr), GraphicsResult::InvalidCall);
    EXPECT_EQ(d.renderTarget(), nullptr);

    // A scene left open is closed with the object.
    {
        RenderToSurface forgotten;
        ASSERT_EQ(forgotten.beginScene(texture), GraphicsResult::Ok);
    }
    EXPECT_EQ(d.renderTarget(), nullptr);
    EXPECT_EQ(d.beginScene(), GraphicsResult::Ok);
    EXPECT_EQ(d.endScene(), GraphicsResult::Ok);
}

} // namespace
} // namespace vx
