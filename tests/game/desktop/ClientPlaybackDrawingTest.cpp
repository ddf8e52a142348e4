// The recorded duel turn of the client playback test played back on Mesa: the terrain, the units'
// figures and their health bars drawn through the game's renderer with the window tree over the
// scene, mid-turn, once the first shot has started. The picture goes to the test-output folder.
#include "WindowedSceneTest.h"
#include "world/PlaybackShootUnit.h"
#include "world/Unit.h"
#include "world/services/ClientSession.h"
#include "world/services/GameLogger.h"
#include "support/Channels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace vx {
namespace clientPlaybackDrawingTest {

constexpr int frameWidth = 640;
constexpr int frameHeight = 480;

using test::blue;
using test::green;
using test::red;

class ClientPlaybackDrawingTest : public test::WindowedSceneTest {
protected:
    ClientPlaybackDrawingTest() : WindowedSceneTest(frameWidth, frameHeight) {}
    void SetUp() override
    {
        WindowedSceneTest::SetUp();
        if (HasFatalFailure())
            return;
        GameLogger::instance()->enabled = false;
        renderer.lightDirection = Vector3(0.3f, -1.0f, 0.4f).normalized();
    }

    // The camera behind and above the point, looking down at it.
    void lookAt(const Vector3& point)
    {
        auto camera = frameCamera();
        const float height = 45.0f;
        const float back = 40.0f;
        camera->angles = {0.0f, std::atan2(height, back), 0.0f};
        camera->setPosition(point + Vector3(0.0f, height, -back));
        camera->rebuildView();
        camera->updateViewProjection();
        currentCamera = camera;
    }
};

TEST_F(ClientPlaybackDrawingTest, MidTurnTheUnitsStandOnTheMapWithTheirHealthBarsAboveThem)
{
    // Seen by player 2: his tank's bar is green (the others' are red).
    struct ViewedBy {
        explicit ViewedBy(uint32_t id) { ClientSession::instance()->viewedPlayerId = id; }
        ~ViewedBy() { ClientSession::instance()->viewedPlayerId = 0; }
    } viewer(2);
    ASSERT_TRUE(recordTurn()) << error;
    ASSERT_TRUE(showTurn()) << SceneDrawingTest::trace();

    // Until the first shot has started.
    bool shooting = false;
    for (int frames = 0; frames < frameLimit && !shooting; ++frames) {
        bool goesOn = false;
        ASSERT_TRUE(frame(goesOn));
        ASSERT_TRUE(goesOn) << "the turn ended without a shot";
        shooting = std::any_of(playback->running.begin(), playback->running.end(),
            [](const auto& event) { return dynamic_cast<PlaybackShootUnit*>(event.get()) != nullptr; });
    }
    ASSERT_TRUE(shooting);

    // The standing tank of player 2, its figure and its bar.
    std::shared_ptr<Unit> tank;
    for (const auto& unit : state->units)
        if (unit->playerId == 2 && unit->name == "lighttank")
            tank = unit;
    ASSERT_TRUE(tank);
    std::shared_ptr<GameObject> figure;
    ASSERT_TRUE(World::instance()->findObjectById(tank->id, figure));
    auto display = std::dynamic_pointer_cast<UnitDisplayClient>(tank->getDisplay());
    ASSERT_TRUE(display && display->healthBar);
    lookAt(figure->position);

    const Image picture = drawWithWindows();
    savePicture(picture, "midturn");

    // The bar's hit-point part, green, above the figure's projection.
    const platform::Rect bar = display->healthBar->progressBar->bar->absoluteRect;
    ASSERT_GE(bar.width(), 6) << "the bar is empty";
    const int barX = bar.left + 3;
    const int barY = (bar.top + bar.bottom) / 2;
    const auto [modelX, modelY] = pixelOf(figure->position);
    EXPECT_LT(bar.bottom, modelY);
    EXPECT_LT(std::abs((bar.left + bar.right) / 2 - modelX), 40);
    ASSERT_TRUE(barX > 3 && barY > 3 && barX < frameWidth - 3 && barY < frameHeight - 3) << barX << ", " << barY;
    const uint32_t barColour = picture.at(barX, barY);
    EXPECT_TRUE(green(barColour) > 150 && red(barColour) < 120 && blue(barColour) < 120) << std::hex << barColour;

    // The figure is where its projection is: hiding the figures changes the pixels there.
    World::instance()->gameObjectsHidden = true;
    const Image bare = drawWithWindows();
    savePicture(bare, "nofigures");
    World::instance()->gameObjectsHidden = false;
    int changed = 0;
    for (int y = modelY - 4; y <= modelY + 4; ++y)
        for (int x = modelX - 4; x <= modelX + 4; ++x)
            if (x >= 0 && y >= 0 && x < frameWidth && y < frameHeight && !colourNear(picture.at(x, y), bare.at(x, y), 12))
                ++changed;
    EXPECT_GT(changed, 10);
}

} // namespace clientPlaybackDrawingTest
} // namespace vx
