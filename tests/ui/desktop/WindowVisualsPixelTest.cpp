// Window visuals drawn on Mesa through the bundled window effects, checked by their pixels in a
// 64 x 64 render target that stands for the whole screen.
#include "graphics/Device.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "support/ImageFiles.h"
#include "ui/ScreenRect.h"
#include "ui/Window.h"
#include "ui/WindowBorder.h"
#include "ui/WindowColor.h"
#include "ui/WindowManager.h"
#include "ui/WindowTexture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace windowVisualsPixelTest {

constexpr int screen = 64;

uint32_t argb(int a, int r, int g, int b)
{
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

// 16 x 16 texels, each its own: red across, green down, blue in one-texel checks.
constexpr int checkerSide = 16;
uint32_t checkerTexel(int x, int y)
{
    return argb(255, x * 16 + 8, y * 16 + 8, (x + y) % 2 ? 255 : 0);
}

class WindowVisualsPixelTest : public test::DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        data.copyBundled("effects");
        ASSERT_TRUE(windows->createDeviceObjects());
        ScreenRect::instance()->setRect({0, 0, screen, screen});
    }
    // The quad goes with the device. (The materials stay in their caches, so each test draws
    // colours and textures of its own.)
    void TearDown() override
    {
        windows.reset();
        DrawingTest::TearDown();
    }

    // A window at (x, y) of the size under a root covering the screen, showing the visual.
    std::shared_ptr<Window> window(const std::shared_ptr<WindowVisual>& visual, Vector2i position, Vector2i size)
    {
        windows->setVisualQuad(*visual);
        auto w = std::make_shared<Window>();
        w->position = position;
        w->size = size;
        w->setVisual(visual);
        return w;
    }

    // The window laid out on the screen and drawn into a fresh target cleared to black.
    Image draw(Window& w, const std::string& suffix)
    {
        auto target = beginTarget(screen, screen, 0xff000000);
        w.layout({screen, screen}, {0, 0, screen, screen});
        std::vector<Matrix32> transforms;
        RenderContext frame;
        EXPECT_EQ(device().beginScene(), platform::GraphicsResult::Ok);
        w.render(transforms, frame, 1.0f);
        EXPECT_EQ(device().endScene(), platform::GraphicsResult::Ok);
        Image picture = readTarget(target);
        savePicture(picture, suffix);
        EXPECT_EQ(picture.width, screen);
        if (picture.width != screen)
            picture = Image(screen, screen);
        return picture;
    }

    // Every pixel inside [x0, x1) x [y0, y1) is `inside` and every other one `outside`, within
    // tolerance; the first few misses are reported.
    void expectBox(const Image& p, int x0, int y0, int x1, int y1, uint32_t inside, uint32_t outside, int tolerance)
    {
        int wrong = 0;
        for (int y = 0; y < screen; ++y)
            for (int x = 0; x < screen; ++x) {
                const bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
                if (!colourNear(p.at(x, y), in ? inside : outside, tolerance) && wrong++ < 4)
                    ADD_FAILURE() << x << ", " << y << std::hex << " " << p.at(x, y);
            }
        EXPECT_EQ(wrong, 0);
    }

    test::DataFolder data;
    std::unique_ptr<WindowManager> windows = std::make_unique<WindowManager>();
};

TEST_F(WindowVisualsPixelTest, AColourWindowCoversExactlyItsPixelsBlendsByAlphaAndScalesAboutItsCentre)
{
    auto fill = std::make_shared<WindowColor>();
    fill->setColor({1.0f, 0.5f, 0.25f, 1.0f});
    auto w = window(fill, {5, 5}, {10, 10});
    expectBox(draw(*w, "opaque"), 5, 5, 15, 15, argb(255, 255, 128, 64), 0xff000000, 1);

    w->alpha = 0.5f;
    expectBox(draw(*w, "half"), 5, 5, 15, 15, argb(255, 128, 64, 32), 0xff000000, 2);

    w->alpha = 1.0f;
    w->scale = 0.5f;
    // 5 x 5 about the centre (10, 10): from 7.5 to 12.5, the pixels whose centres lie inside.
    const Image scaled = draw(*w, "scaled");
    int lit = 0;
    for (int y = 0; y < screen; ++y)
        for (int x = 0; x < screen; ++x)
            if (scaled.at(x, y) != 0xff000000u) {
                ++lit;
                EXPECT_TRUE(x >= 7 && x <= 12 && y >= 7 && y <= 12) << x << ", " << y;
            }
    EXPECT_EQ(lit, 25);
    EXPECT_TRUE(colourNear(scaled.at(10, 10), argb(255, 255, 128, 64), 1)) << std::hex << scaled.at(10, 10);
}

TEST_F(WindowVisualsPixelTest, AOneToOneTextureShowsItsTexelsPixelForPixel)
{
    std::vector<uint32_t> texels;
    for (int y = 0; y < checkerSide; ++y)
        for (int x = 0; x < checkerSide; ++x)
            texels.push_back(checkerTexel(x, y));
    data.write("textures/windowchecker.png", test::encodeImage(test::ImageFormat::Png, checkerSide, checkerSide, texels));

    // The whole texture in a window of its size, and the centre 8 x 8 texels in a smaller one.
    struct Case {
        const char* what;
        Vector2i position;
        int side;
        int firstTexel;
    };
    for (const Case c : {Case{"whole", {20, 12}, 16, 0}, Case{"centre", {3, 40}, 8, 4}}) {
        auto visual = std::make_shared<WindowTexture>();
        visual->mapOneToOne = true;
        visual->dim = {checkerSide, checkerSide};
        visual->setTexture("windowchecker.png");
        auto w = window(visual, c.position, {c.side, c.side});
        const Image p = draw(*w, c.what);
        int wrong = 0;
        for (int y = 0; y < screen; ++y)
            for (int x = 0; x < screen; ++x) {
                const int tx = x - c.position.x, ty = y - c.position.y;
                const bool in = tx >= 0 && tx < c.side && ty >= 0 && ty < c.side;
                const uint32_t want = in ? checkerTexel(tx + c.firstTexel, ty + c.firstTexel) : 0xff000000;
                if (!colourNear(p.at(x, y), want, 1) && wrong++ < 4)
                    ADD_FAILURE() << c.what << " " << x << ", " << y << std::hex << " " << p.at(x, y) << " not " << want;
            }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

TEST_F(WindowVisualsPixelTest, ABorderDrawsItsLeftAndRightEdgesOnly)
{
    auto border = std::make_shared<WindowBorder>();
    border->setColor({0.0f, 1.0f, 0.5f, 1.0f});
    auto w = window(border, {10, 20}, {30, 16});
    const Image p = draw(*w, "");
    bool leftLit = false, rightLit = false;
    for (int y = 0; y < screen; ++y)
        for (int x = 0; x < screen; ++x) {
            if (p.at(x, y) == 0xff000000u)
                continue;
            const bool nearLeft = x >= 9 && x <= 11, nearRight = x >= 39 && x <= 41;
            EXPECT_TRUE((nearLeft || nearRight) && y >= 19 && y <= 36) << x << ", " << y << std::hex << " " << p.at(x, y);
            leftLit = leftLit || nearLeft;
            rightLit = rightLit || nearRight;
        }
    EXPECT_TRUE(leftLit);
    EXPECT_TRUE(rightLit);
    // Each line runs the window's height.
    for (int y = 22; y < 34; ++y) {
        EXPECT_TRUE(p.at(9, y) != 0xff000000u || p.at(10, y) != 0xff000000u || p.at(11, y) != 0xff000000u) << y;
        EXPECT_TRUE(p.at(39, y) != 0xff000000u || p.at(40, y) != 0xff000000u || p.at(41, y) != 0xff000000u) << y;
    }
}

} // namespace windowVisualsPixelTest
} // namespace vx
