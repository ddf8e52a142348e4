// One window tree drawn on a device, the device released and a second one started in the same
// process, as one program's drawing tests (or a restart of the client's graphics) do: the cached
// window materials, the texture library's texture, the window quad and the font must all be
// made again on the second device, which then draws the same colours.
#include "graphics/Device.h"
#include "graphics/TextureLibrary.h"
#include "platform/Platform.h"
#include "support/ImageFiles.h"
#include "ui/Window.h"
#include "ui/WindowColor.h"
#include "ui/WindowTexture.h"
#include "ui/desktop/ColourVisual.h"
#include "ui/desktop/UiDrawingTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace deviceReleaseDrawingTest {

constexpr int screen = 96;
constexpr uint32_t orange = 0xffff8000;
constexpr uint32_t teal = 0xff008080;

class DeviceReleaseDrawingTest : public test::UiDrawingTest {
protected:
    DeviceReleaseDrawingTest() : UiDrawingTest(screen, screen) {}

    void TearDown() override
    {
        root.reset();
        UiDrawingTest::TearDown();
    }

    // The tree and a line of text in the font, drawn on black.
    Image drawAll(const std::string& suffix)
    {
        auto target = beginTarget(screen, screen, 0xff000000);
        root->layout({screen, screen}, {0, 0, screen, screen});
        EXPECT_EQ(device().beginScene(), platform::GraphicsResult::Ok);
        std::vector<Matrix32> transforms;
        root->render(transforms, RenderContext{}, 1.0f);
        font.drawText("Mm", {4, 60, 92, 92});
        EXPECT_EQ(device().endScene(), platform::GraphicsResult::Ok);
        Image picture = readTarget(target);
        savePicture(picture, suffix);
        if (picture.width != screen)
            picture = Image(screen, screen, 0xff000000);
        return picture;
    }

    void expectDrawn(const Image& picture, const std::string& which)
    {
        // 3 pixels and more inside each window, clear of filtered edges.
        EXPECT_TRUE(colourNear(picture.at(12, 12), orange, 2)) << which << std::hex << " " << picture.at(12, 12);
        EXPECT_TRUE(colourNear(picture.at(36, 30), orange, 2)) << which << std::hex << " " << picture.at(36, 30);
        EXPECT_TRUE(colourNear(picture.at(60, 12), teal, 2)) << which << std::hex << " " << picture.at(60, 12);
        EXPECT_TRUE(colourNear(picture.at(84, 30), teal, 2)) << which << std::hex << " " << picture.at(84, 30);
        int ink = 0;
        for (int y = 60; y < screen; ++y)
            for (int x = 0; x < screen; ++x)
                if ((picture.at(x, y) & 0xffffff) > 0x808080)
                    ++ink;
        EXPECT_GT(ink, 20) << which << ": no glyph ink";
    }

    std::shared_ptr<Window> root;
    Font font = dejaVu(20);
};

TEST_F(DeviceReleaseDrawingTest, ASecondDeviceInTheSameProcessDrawsTheSameColours)
{
    // A teal texture from the texture library and an orange colour from the materials' cache.
    data.write("textures/releaseteal.png", test::encodeImage(test::ImageFormat::Png, 4, 4, std::vector<uint32_t>(16, teal)));
    root = std::make_shared<Window>();
    root->size = {screen, screen};
    auto colour = std::make_shared<Window>();
    colour->position = {4, 4};
    colour->size = {40, 40};
    colour->setVisual(test::colourVisual(*windows, orange));
    auto texture = std::make_shared<Window>();
    texture->position = {52, 4};
    texture->size = {40, 40};
    auto textured = std::make_shared<WindowTexture>();
    textured->setTexture("releaseteal.png");
    windows->setVisualQuad(*textured);
    texture->setVisual(textured);
    root->addChild(false, colour);
    root->addChild(false, texture);

    expectDrawn(drawAll("first"), "first device");
    ASSERT_TRUE(TextureLibrary::instance()->cachedCount() > 0);

    // The windows, the manager and its quad stay; only the device goes and another comes.
    Device::instance()->release();
    EXPECT_EQ(TextureLibrary::instance()->cachedCount(), 0u);
    auto& p = platform::Platform::instance();
    ASSERT_TRUE(Device::instance()->startWindowed(p.window())) << Device::instance()->lastError();

    expectDrawn(drawAll("second"), "second device");
}

} // namespace deviceReleaseDrawingTest
} // namespace vx
