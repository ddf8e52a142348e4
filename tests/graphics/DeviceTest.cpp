#include "GraphicsTestDevice.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using platform::DeviceCaps;
using platform::DisplayMode;
using platform::GraphicsResult;
using platform::PixelFormat;
using platform::VertexProcessing;
using platform::pixelShaderVersion;
using platform::vertexShaderVersion;

TEST(DeviceTest, ListsModesFormatByFormatAndCreatesAWindowedDevice)
{
    platform::HeadlessGraphicsConfig config;
    // The 16-bit format is named first here, yet its mode must come last in the list, after both
    // X8R8G8B8 modes.
    config.modes = {{PixelFormat::R5G6B5, {{640, 480, 75, PixelFormat::R5G6B5}}},
                    {PixelFormat::X8R8G8B8, {{800, 600, 60, PixelFormat::X8R8G8B8}, {1024, 768, 85, PixelFormat::X8R8G8B8}}}};
    test::GraphicsTestDevice t(config);
    Device* device = Device::instance();
    ASSERT_TRUE(device->createDirect3D());

    std::vector<DisplayMode> modes = device->enumerateDisplayModes();
    ASSERT_EQ(modes.size(), 3u);
    EXPECT_EQ(modes[0], (DisplayMode{800, 600, 60, PixelFormat::X8R8G8B8}));  // X8R8G8B8 comes before R5G6B5
    EXPECT_EQ(modes[2].format, PixelFormat::R5G6B5);
    EXPECT_NE(t.trace().find("mode 1024, 768: 85"), std::string::npos);

    // Starting from Unknown proves that createDevice filled in the desktop format, which the next
    // step needs as its input.
    PixelFormat desktop = PixelFormat::Unknown;
    ASSERT_TRUE(device->createDevice(desktop));
    EXPECT_EQ(desktop, PixelFormat::X8R8G8B8);

    // The last argument asks for full screen; false gives a windowed device. The present
    // parameters below are those the headless device really received.
    ASSERT_TRUE(device->chooseDeviceFormat(t.window, desktop, false));
    const auto& pp = t.device().presentParameters();
    EXPECT_EQ(pp.backBufferWidth, 320);
    EXPECT_EQ(pp.backBufferHeight, 200);
    EXPECT_TRUE(pp.windowed);
    EXPECT_TRUE(pp.enableAutoDepthStencil);
    EXPECT_EQ(pp.autoDepthStencilFormat, PixelFormat::D16);
    EXPECT_FALSE(device->softwareVertexProcessing());
    EXPECT_FALSE(device->lowShaderModel());
    EXPECT_NE(t.trace().find("using mixed vertex processing"), std::string::npos);
}

TEST(DeviceTest, AnUnreadableDesktopModeFailsStartUp)
{
    platform::HeadlessGraphicsConfig config;
    config.desktopModeResult = GraphicsResult::Failed;
    test::GraphicsTestDevice t(config);
    ASSERT_TRUE(Device::instance()->createDirect3D());
    // A valid format is set beforehand, so finding Unknown afterwards shows that the failed call
    // overwrote it and did not leave a stale value to be used.
    PixelFormat desktop = PixelFormat::A8R8G8B8;
    EXPECT_FALSE(Device::instance()->createDevice(desktop));
    EXPECT_EQ(desktop, PixelFormat::Unknown);
    EXPECT_FALSE(Device::instance()->lastError().empty());
    EXPECT_NE(t.trace().find("failed getting display mode"), std::string::npos);
}

TEST(DeviceTest, WithoutA16BitDepthBufferNoDeviceIsAttempted)
{
    struct Case {
        GraphicsResult check;
        const char* lastError;
    };
    // An unavailable format and a failed query both stop the start, but with different error
    // texts, so the cause can be told apart.
    for (const Case& c : {Case{GraphicsResult::NotAvailable, "16-bit buffer not available"},
                          Case{GraphicsResult::Failed, "error checking device format"}}) {
        platform::HeadlessGraphicsConfig config;
        config.depthCheckResult = c.check;
        test::GraphicsTestDevice t(config);
        EXPECT_FALSE(t.start());
        EXPECT_EQ(Device::instance()->lastError(), c.lastError);
        // The depth check comes before any creation, so there is no attempt on record and no
        // software fallback for this error.
        EXPECT_TRUE(t.system().creationAttempts().empty());
        EXPECT_EQ(Device::instance()->device(), nullptr);
    }
}

TEST(DeviceTest, ShaderVersionsDecideFallbacksAndRefusal)
{
    // caps and creates set, per vertex processing mode, what the device reports and whether it can
    // be created. A mode that is not listed keeps the headless defaults, which pass in these
    // cases. The remaining fields are the expected outcome, with attempts in the order they are
    // made.
    struct Case {
        const char* name;
        std::map<VertexProcessing, DeviceCaps> caps;
        std::map<VertexProcessing, GraphicsResult> creates;
        bool created;
        bool software;
        bool low;
        std::vector<VertexProcessing> attempts;
        std::string lastError;
    };
    const DeviceCaps sm3{vertexShaderVersion(3, 0), pixelShaderVersion(3, 0), 0, 0};
    // Vertex shader 1.1 with pixel shader 1.4 is still enough to start, but counts as a low shader
    // model. The two below it each miss 1.1 in one of the shader kinds.
    const DeviceCaps vs11ps14{vertexShaderVersion(1, 1), pixelShaderVersion(1, 4), 0, 0};
    const DeviceCaps vs10{vertexShaderVersion(1, 0), pixelShaderVersion(2, 0), 0, 0};
    const DeviceCaps ps10{vertexShaderVersion(2, 0), pixelShaderVersion(1, 0), 0, 0};
    // Too low a vertex shader and a failed creation both lead from mixed to software processing. A
    // pixel shader below 1.1 is not cured by software processing, so both modes are tried and the
    // start is refused. The error prints the raw version: 1.0 is encoded as 0xFFFF0000 plus 1
    // shifted left by 8, hence FFFF0100.
    const std::vector<Case> cases = {
        {"shader 1.1 card", {{VertexProcessing::Mixed, vs11ps14}}, {}, true, false, true, {VertexProcessing::Mixed}, ""},
        {"software passes the check",
         {{VertexProcessing::Mixed, vs10}, {VertexProcessing::Software, sm3}},
         {},
         true,
         true,
         false,
         {VertexProcessing::Mixed, VertexProcessing::Software},
         ""},
        {"mixed cannot be created",
         {},
         {{VertexProcessing::Mixed, GraphicsResult::NotAvailable}},
         true,
         true,
         false,
         {VertexProcessing::Mixed, VertexProcessing::Software},
         ""},
        {"pixel shader below 1.1",
         {{VertexProcessing::Mixed, ps10}, {VertexProcessing::Software, ps10}},
         {},
         false,
         false,
         false,
         {VertexProcessing::Mixed, VertexProcessing::Software},
         "pixel shader 1.1 not available (FFFF0100)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessGraphicsConfig config;
        config.caps = c.caps;
        config.createResults = c.creates;
        test::GraphicsTestDevice t(config);
        EXPECT_EQ(t.start(), c.created);
        EXPECT_EQ(t.system().creationAttempts(), c.attempts);
        EXPECT_EQ(Device::instance()->softwareVertexProcessing(), c.software);
        EXPECT_EQ(Device::instance()->lowShaderModel(), c.low);
        EXPECT_EQ(Device::instance()->lastError(), c.lastError);
        if (c.created) {
            // The device that stays in use must be the one from the last attempt, not an earlier
            // one that was given up.
            EXPECT_EQ(t.device().vertexProcessing(), c.attempts.back());
        }
    }
}

TEST(DeviceTest, ResetSucceedsOnlyWhenTheDeviceWasReset)
{
    test::GraphicsTestDevice t;
    EXPECT_TRUE(Device::instance()->resetDevice(100, 100, PixelFormat::X8R8G8B8, false));  // no device yet
    ASSERT_TRUE(t.start());
    Device* device = Device::instance();

    // A lost device cannot be reset at once. It first reports DeviceLost, then DeviceNotReset when
    // a reset has become possible, and Ok only after a reset that succeeded.
    t.device().simulateLoss();
    EXPECT_EQ(device->testCooperativeLevel(), GraphicsResult::DeviceLost);
    EXPECT_FALSE(device->resetDevice(640, 480, PixelFormat::X8R8G8B8, false));
    t.device().allowReset();
    EXPECT_EQ(device->testCooperativeLevel(), GraphicsResult::DeviceNotReset);

    // A failure other than "device lost" must not pass for success either.
    t.device().state().failNext(platform::HeadlessOperation::Reset, GraphicsResult::InvalidCall);
    EXPECT_FALSE(device->resetDevice(640, 480, PixelFormat::X8R8G8B8, false));
    EXPECT_NE(t.trace().find("device reset failed: invalid call"), std::string::npos);

    // The failure set up above applied to one reset only, so this one works. Format and
    // full-screen flag differ from the failed calls, so parameters left over from those would be
    // noticed below.
    EXPECT_TRUE(device->resetDevice(640, 480, PixelFormat::R5G6B5, true));
    EXPECT_EQ(device->testCooperativeLevel(), GraphicsResult::Ok);
    const auto& pp = t.device().presentParameters();
    EXPECT_EQ(pp.backBufferWidth, 640);
    EXPECT_EQ(pp.backBufferFormat, PixelFormat::R5G6B5);
    EXPECT_FALSE(pp.windowed);
}

} // namespace
} // namespace vx
