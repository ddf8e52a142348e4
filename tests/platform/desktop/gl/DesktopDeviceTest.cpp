/*
 * Drives the engine's device through its whole life on the desktop backend: creation for an open
 * window, a vertex buffer written and uploaded, a loss and reset to another size, and a present.
 * The device and the platform are singletons shared with other tests, so the fixture releases and
 * reselects them on both sides.
 */
#include "graphics/Device.h"
#include "graphics/HardwareVertexBuffer.h"
#include "graphics/VertexBufferFactory.h"
#include "graphics/VolatileManager.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopBackend.h"
#include "support/OffscreenDesktop.h"

#include <gtest/gtest.h>

#include <numeric>

namespace vx {
namespace {

// The engine's device on the desktop window service, as the client starts it.
class DesktopDeviceTest : public ::testing::Test {
protected:
    // The backend is registered before it is selected, and a device left by an earlier test is
    // released before the new window opens, since the device is then created for that window.
    void SetUp() override
    {
        auto& p = platform::Platform::instance();
        platform::registerDesktopBackend();
        p.select(platform::Backend::Desktop);
        test::keepProgramsBesideTheProgram();
        Device::instance()->release();
        ASSERT_TRUE(p.window().open("test", platform::Window::Style::Decorated, {0, 0, 96, 64})) << p.window().error();
    }
    // The device goes before the backend whose window it was created on.
    void TearDown() override
    {
        Device::instance()->release();
        platform::Platform::instance().select(platform::Backend::Headless);
    }
};

TEST_F(DesktopDeviceTest, CreatesTheDeviceForTheWindowAndKeepsBuffersAcrossAReset)
{
    Device* device = Device::instance();
    ASSERT_TRUE(device->createDirect3D());
    platform::PixelFormat desktop = platform::PixelFormat::Unknown;
    ASSERT_TRUE(device->createDevice(desktop));
    ASSERT_TRUE(device->chooseDeviceFormat(platform::Platform::instance().window(), desktop, false))
        << device->lastError();
    EXPECT_FALSE(device->lowShaderModel());
    EXPECT_FALSE(device->softwareVertexProcessing());
    // The size comes from the window, opened as 96 x 64 in SetUp.
    EXPECT_EQ(device->presentParameters().backBufferWidth, 96);
    EXPECT_EQ(device->presentParameters().backBufferHeight, 64);
    EXPECT_NE(device->presentParameters().deviceWindow, nullptr);

    VertexDeclaration declaration;
    declaration.addElement(platform::DeclType::Float3, platform::DeclUsage::Position);
    auto vb = VertexBufferFactory::instance()->createVertexBuffer(declaration, 4, false, true);
    ASSERT_TRUE(vb);
    auto* data = static_cast<uint8_t*>(vb->lock(false));
    ASSERT_NE(data, nullptr);
    // A rising pattern from 3, so a buffer that came back zeroed or shifted would not match.
    std::iota(data, data + vb->sizeInBytes(), uint8_t{3});
    vb->unlock();
    ASSERT_TRUE(vb->apply());

    EXPECT_EQ(device->testCooperativeLevel(), platform::GraphicsResult::Ok);
    // The manager is told of the loss before the reset and of the recovery after it, the order in
    // which volatile resources are let go and made again.
    VolatileManager::instance()->deviceLost();
    // Another size than before, so the new width proves that the reset took effect.
    ASSERT_TRUE(device->resetDevice(128, 80, desktop, false));
    VolatileManager::instance()->deviceReset();
    EXPECT_EQ(device->presentParameters().backBufferWidth, 128);
    const auto* back = static_cast<const uint8_t*>(vb->lock(true));
    ASSERT_NE(back, nullptr);
    for (int i = 0; i < vb->sizeInBytes(); ++i)
        ASSERT_EQ(back[i], static_cast<uint8_t>(3 + i));
    vb->unlock();
    // The device must still be able to show a frame after its reset.
    EXPECT_EQ(device->device()->present(), platform::GraphicsResult::Ok);
}

} // namespace
} // namespace vx
