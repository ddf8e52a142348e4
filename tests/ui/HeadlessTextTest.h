#pragma once

#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "support/DataFolder.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"

#include <gtest/gtest.h>

namespace vx::test {

// The base of tests of controls that draw text into their textures: the headless device (with a
// manual clock, graphics.guard.clock()), the bundled effects and fonts, the window manager's quad,
// an 800 x 600 screen, and empty texture and font caches before and after.
class HeadlessTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(graphics.start());
        TextureLibrary::instance()->releaseAll();
        FontManager::instance()->releaseAll();
        data.copyBundled("effects");
        data.copyBundled("fonts");
        WindowManager::instance()->createDeviceObjects();
        ScreenRect::instance()->setRect({0, 0, 800, 600});
    }
    void TearDown() override
    {
        FontManager::instance()->releaseAll();
        TextureLibrary::instance()->releaseAll();
    }

    const platform::Rect screen{0, 0, 800, 600};
    GraphicsTestDevice graphics;
    DataFolder data;
};

} // namespace vx::test
