#pragma once

#include "game/HexTerrain.h"
#include "game/World.h"
#include "game/desktop/WindowedSceneTest.h"
#include "support/BaseInputLabel.h"
#include "support/ClientServicesReset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace vx::test {

// A game turn drawn on Mesa as the client draws it (the base's data, fonts, renderer and window
// manager), with light from straight above and the input-handler stack active from a "base"
// label. The client's services are put back as a fresh process has them at the end.
class TurnSceneTest : public WindowedSceneTest {
protected:
    TurnSceneTest(int width, int height) : WindowedSceneTest(width, height) {}
    void SetUp() override
    {
        WindowedSceneTest::SetUp();
        if (HasFatalFailure())
            return;
        // Straight down, so that hexes of one tile are lit alike wherever they are.
        renderer.lightDirection = Vector3(0.0f, -1.0f, 0.0f);
        GameContext::instance()->reset();
        *ClientSession::instance() = ClientSession();
        startInputAtBase();
    }
    void TearDown() override
    {
        stopInputAtBase();
        resetClientServices();
        WindowedSceneTest::TearDown();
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
};

} // namespace vx::test
