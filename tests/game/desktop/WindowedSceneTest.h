#pragma once

// A game's turn drawn on Mesa as the client draws it: the bundled data with the game's fonts, the
// renderer with the window manager as its interface on a screen of the frame's size, and the
// turn's playback of ClientPlayback; drawWithWindows draws one frame of the World with the window
// tree over it. What the test set up is put back at the end.

#include "brask/math/Matrix44.h"
#include "game/ClientPlayback.h"
#include "game/World.h"
#include "graphics/TextureLibrary.h"
#include "graphics/VisualLibrary.h"
#include "graphics/desktop/SceneDrawingTest.h"
#include "ui/FontManager.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"
#include "world/services/GameLogger.h"

#include <gtest/gtest.h>

namespace vx::test {

class WindowedSceneTest : public SceneDrawingTest, public ClientPlayback {
protected:
    WindowedSceneTest(int width, int height)
        : SceneDrawingTest(width, height)
        , width_(width)
        , height_(height)
    {
    }
    void SetUp() override
    {
        SceneDrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(loadData(data));
        VisualLibrary::instance()->clear();
        FontManager::instance()->releaseAll();
        for (const auto& file : FontManager::startupFontFiles())
            ASSERT_TRUE(FontManager::loadFontFile(file)) << file;
        // The interface's device objects are made here too; the windows go on a screen the size
        // of the back buffer (not of the hidden window).
        renderer.init(platform::Platform::instance().window(), WindowManager::instance());
        screenBefore_ = ScreenRect::instance()->rect();
        WindowManager::instance()->setScreenRect({0, 0, width_, height_});
    }
    void TearDown() override
    {
        release();
        PersistableFactory::instance()->clearDefinedFactories();
        currentCamera.reset();
        WindowManager::instance()->setScreenRect(screenBefore_);
        ScreenRect::instance()->setRect(screenBefore_);
        VisualLibrary::instance()->clear();
        // The textures belong to this test's device.
        TextureLibrary::instance()->releaseAll();
        FontManager::instance()->releaseAll();
        GameLogger::instance()->enabled = true;
        SceneDrawingTest::TearDown();
    }

    // The scene and the windows as the game draws a frame, the windows placed for the camera.
    Image drawWithWindows()
    {
        WindowManager::instance()->viewProjection =
            Matrix44::multiply(currentCamera->view().toMatrix4x4(), currentCamera->projection());
        // Twice: a window's rectangle follows its controller's placement one update later.
        WindowManager::instance()->update(0.0f);
        WindowManager::instance()->update(0.0f);
        World::instance()->draw(renderer);
        EXPECT_TRUE(renderer.render()) << SceneDrawingTest::trace();
        return backBuffer();
    }

private:
    int width_;
    int height_;
    platform::Rect screenBefore_;
};

} // namespace vx::test
