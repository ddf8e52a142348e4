#pragma once

#include "brask/InputHandlerStack.h"
#include "brask/game/ClientPlayback.h"
#include "brask/game/HexTerrain.h"
#include "brask/game/World.h"
#include "brask/graphics/TextureLibrary.h"
#include "brask/graphics/VisualLibrary.h"
#include "brask/graphics/desktop/SceneDrawingTest.h"
#include "brask/ui/FontManager.h"
#include "brask/ui/ScreenRect.h"
#include "brask/ui/WindowManager.h"
#include "support/ClientServicesReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace vx::test {

// A game turn drawn on Mesa as the client draws it: the bundled data with the game's fonts, the
// renderer with the window manager as its interface on a screen of the frame's size, light from
// straight above, the input-handler stack active from a "base" label. The client's services are
// put back as a fresh process has them at the end.
class TurnSceneTest : public SceneDrawingTest, public ClientPlayback {
protected:
    TurnSceneTest(int width, int height)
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
        // The interface's device objects are made here too.
        renderer.init(platform::Platform::instance().window(), WindowManager::instance());
        screenBefore_ = ScreenRect::instance()->rect();
        WindowManager::instance()->setScreenRect({0, 0, width_, height_});
        // Straight down, so that hexes of one tile are lit alike wherever they are.
        renderer.lightDirection = Vector3(0.0f, -1.0f, 0.0f);
        GameContext::instance()->reset();
        *ClientSession::instance() = ClientSession();
        auto& stack = *InputHandlerStack::instance();
        stack.setActive(true);
        stack.setLabel("base");
        stack.processPending();
    }
    void TearDown() override
    {
        auto& stack = *InputHandlerStack::instance();
        stack.popToLabel("base");
        stack.processPending();
        stack.setActive(false);
        resetClientServices();
        release();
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

    std::shared_ptr<HexTerrain> shownTerrain() const
    {
        return std::dynamic_pointer_cast<HexTerrain>(World::instance()->terrain);
    }
    // Straight down over the middle of the map, high enough to see all of it.
    void lookDownOnTheMap()
    {
        Vector3 low;
        Vector3 high;
        shownTerrain()->bounds(low, high);
        auto camera = frameCamera();
        camera->angles = {0.0f, std::numbers::pi_v<float> / 2.0f, 0.0f};
        const float span = std::max(high.x - low.x, high.z - low.z);
        camera->setPosition({(low.x + high.x) / 2.0f, span * 1.1f, (low.z + high.z) / 2.0f});
        camera->rebuildView();
        camera->updateViewProjection();
        currentCamera = camera;
        shownTerrain()->camera = camera.get();
    }
    // The frame pixel of a world point (the base's), and of the middle of a hex on the ground.
    using SceneDrawingTest::pixelOf;
    std::pair<int, int> pixelOf(const HexCoord& hex) const
    {
        const Vector2 c = shownTerrain()->transform.hexToWorld(hex);
        return pixelOf(Vector3{c.x, 0.0f, c.y});
    }
    // The scene and the windows as the game draws a frame, the windows placed for the camera.
    Image drawWithWindows()
    {
        WindowManager::instance()->viewProjection =
            Matrix44::multiply(currentCamera->view().toMatrix4x4(), currentCamera->projection());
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
