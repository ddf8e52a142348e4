#pragma once

// The base of the toolkit's drawing tests: the shipped effects and start-up fonts installed, a
// window manager of the test's own for the visuals' quad, and a render target of the given size
// standing for the whole screen. Subclasses drop their own windows, which hold device objects,
// before calling TearDown.

#include "graphics/RenderContext.h"
#include "support/DataFolder.h"
#include "support/DrawingTest.h"
#include "ui/Font.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"
#include "ui/Window.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx::test {

class UiDrawingTest : public DrawingTest {
protected:
    UiDrawingTest(int screenWidth, int screenHeight) : screenWidth_(screenWidth), screenHeight_(screenHeight) {}

    void SetUp() override
    {
        DrawingTest::SetUp();
        data.copyBundled("effects");
        data.copyBundled("fonts");
        FontManager::instance()->releaseAll();
        for (const auto& file : FontManager::startupFontFiles())
            ASSERT_TRUE(FontManager::loadFontFile(file)) << file;
        ASSERT_TRUE(windows->createDeviceObjects());
        ScreenRect::instance()->setRect({0, 0, screenWidth_, screenHeight_});
    }
    // The fonts and the quad belong to this test's device.
    void TearDown() override
    {
        windows.reset();
        FontManager::instance()->releaseAll();
        DrawingTest::TearDown();
    }

    // The window tree under root, as it stands, drawn on a black screen, read back and saved; a
    // black picture of the screen's size when it cannot be read.
    Image frame(Window& root, const std::string& suffix = "")
    {
        auto target = beginTarget(screenWidth_, screenHeight_, 0xff000000);
        EXPECT_EQ(device().beginScene(), platform::GraphicsResult::Ok);
        std::vector<Matrix32> transforms;
        root.render(transforms, RenderContext{}, 1.0f);
        EXPECT_EQ(device().endScene(), platform::GraphicsResult::Ok);
        Image picture = readTarget(target);
        savePicture(picture, suffix);
        if (picture.width != screenWidth_)
            picture = Image(screenWidth_, screenHeight_, 0xff000000);
        return picture;
    }

    static Font dejaVu(int size)
    {
        Font f;
        f.name = "DejaVu Sans";
        f.fontSize = size;
        return f;
    }

    DataFolder data;
    std::unique_ptr<WindowManager> windows = std::make_unique<WindowManager>();

private:
    int screenWidth_;
    int screenHeight_;
};

} // namespace vx::test
