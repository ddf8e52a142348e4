/*
 * Brings up a real window and device for each drawing test and gives the test its render targets,
 * pixels and recorded output. SetUp selects the desktop backend, installs recording message and
 * debug outputs, then opens the window and starts the Device on it; the helpers use that Device
 * until TearDown releases it. A test calls beginTarget, draws, then reads the same target back
 * with readTarget.
 */
#include "support/DrawingTest.h"

#include "brask/Trace.h"
#include "graphics/Device.h"
#include "graphics/TextureLibrary.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessDebugOutput.h"
#include "support/ImageFiles.h"
#include "support/OffscreenDesktop.h"

#include <SDL.h>

#include <cstdlib>

namespace vx::test {

namespace {

// SDL's video and its GL library stay loaded for the whole run: unloading the GL driver between
// tests leaves its own small allocations behind.
void keepVideoLoaded()
{
    // The static's initialiser runs once per process, however many tests call this. setenv's last
    // argument of 0 keeps a driver already chosen in the environment.
    static const bool loaded = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_LoadLibrary(nullptr);
        return true;
    }();
    (void)loaded;
}

} // namespace

void DrawingTest::SetUp()
{
    keepVideoLoaded();
    auto& p = platform::Platform::instance();
    platform::registerDesktopBackend();
    p.select(platform::Backend::Desktop);
    keepProgramsBesideTheProgram();
    // trace() and messageBoxes() cast the platform's current outputs to these two types, and the
    // reference cast throws if a test has put another kind in place.
    p.setMessageBox(std::make_unique<platform::HeadlessMessageBox>());
    p.setDebugOutput(std::make_unique<platform::HeadlessDebugOutput>());
    Trace::instance()->resetChannels();
    TextureLibrary::instance()->releaseAll();
    Device::instance()->release();
    // A failed ASSERT leaves SetUp at once; the test body is then skipped but TearDown still runs.
    ASSERT_TRUE(p.window().open("test", platform::Window::Style::Decorated, {0, 0, 64, 64})) << p.window().error();
    ASSERT_TRUE(Device::instance()->startWindowed(p.window())) << Device::instance()->lastError();
}

void DrawingTest::TearDown()
{
    TextureLibrary::instance()->releaseAll();
    Device::instance()->release();
    Trace::instance()->resetChannels();
    platform::Platform::select(platform::Backend::Headless);
}

platform::GraphicsDevice& DrawingTest::device()
{
    return *Device::instance()->device();
}

std::shared_ptr<platform::DeviceTexture> DrawingTest::beginTarget(int width, int height, uint32_t colour)
{
    std::shared_ptr<platform::DeviceTexture> target;
    EXPECT_EQ(device().createTexture(width, height, 1, platform::Usage::RenderTarget, platform::PixelFormat::A8R8G8B8,
                                     platform::Pool::Default, target),
              platform::GraphicsResult::Ok);
    // EXPECT does not stop the test, so a failed creation must return here, before the null target
    // is used.
    if (!target)
        return nullptr;
    EXPECT_EQ(device().setRenderTarget(target), platform::GraphicsResult::Ok);
    EXPECT_EQ(device().clear(platform::ClearFlags::Target | platform::ClearFlags::ZBuffer, colour, 1.0f, 0),
              platform::GraphicsResult::Ok);
    return target;
}

Image DrawingTest::readTarget(const std::shared_ptr<platform::DeviceTexture>& target)
{
    platform::TextureDesc desc;
    Image picture;
    // Each failure returns the still empty picture; its size is set only once the pixels have been
    // read.
    if (!target || target->levelDesc(0, desc) != platform::GraphicsResult::Ok)
        return picture;
    std::vector<uint32_t> pixels;
    if (device().getRenderTargetData(target, pixels) != platform::GraphicsResult::Ok)
        return picture;
    picture.width = desc.width;
    picture.height = desc.height;
    picture.pixels = std::move(pixels);
    return picture;
}

void DrawingTest::savePicture(const Image& picture, const std::string& suffix)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    if (!suffix.empty())
        name += "_" + suffix;
    // Parameterised tests have '/' in their names, which would be taken for a folder in the file
    // name.
    for (char& c : name)
        if (c == '/')
            c = '_';
    EXPECT_TRUE(saveTestPicture(name, picture.width, picture.height, picture.pixels)) << name;
}

std::string DrawingTest::trace()
{
    return dynamic_cast<platform::HeadlessDebugOutput&>(platform::Platform::instance().debugOutput()).text();
}

const std::vector<platform::HeadlessMessageBox::Shown>& DrawingTest::messageBoxes()
{
    return dynamic_cast<platform::HeadlessMessageBox&>(platform::Platform::instance().messageBox()).shown();
}

bool DrawingTest::colourNear(uint32_t actual, uint32_t expected, int tolerance)
{
    // Compares the four bytes, alpha included, one at a time. With tolerance 8, 0x80 against 0x88
    // passes and 0x80 against 0x89 fails.
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xff);
        const int e = static_cast<int>((expected >> shift) & 0xff);
        if (std::abs(a - e) > tolerance)
            return false;
    }
    return true;
}

} // namespace vx::test

// SDL's X11 driver talks to D-Bus, whose library keeps a buffer until the process ends; it is not
// ours to free. (A program links this or tests/platform/desktop/LeakSuppressions.cpp, not both.)
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this function by its exact C name and ignores leaks whose stack matches
    // the pattern.
    return "leak:libdbus-1\n";
}
