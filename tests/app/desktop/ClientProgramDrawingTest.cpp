// The client program on Mesa, started from its command line as main starts it: its first frame,
// and an offline game on "outpost" in turn editing, each read back from the window's back buffer.
#include "../ClientRun.h"

#include "brask/graphics/Image.h"
#include "platform/headless/HeadlessDebugOutput.h"
#include "platform/headless/HeadlessMessageBox.h"
#include "support/DrawingTest.h"
#include "world/services/GameContext.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class ClientProgramDrawingTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        if (HasFatalFailure())
            return;
        // The client opens its own window and device, as the program does.
        Device::instance()->release();
        auto& p = platform::Platform::instance();
        p.select(platform::Backend::Desktop);
        p.setMessageBox(std::make_unique<platform::HeadlessMessageBox>());
        p.setDebugOutput(std::make_unique<platform::HeadlessDebugOutput>());
        auto clock = std::make_unique<platform::ManualClock>();
        clock_ = clock.get();
        p.setClock(std::move(clock));
        run.begin();
        // The window, not full screen: the offscreen driver's screen is no larger than it.
        p.settingsStore().set("fullscreen", platform::SettingsValue::ofNumber(0));
    }
    void TearDown() override
    {
        run.end();
        DrawingTest::TearDown();
    }

    // The window's picture as the last frame left it, saved as a PNG.
    Image frame(const std::string& name)
    {
        const platform::Rect client = platform::Platform::instance().window().clientRect();
        Image picture;
        picture.width = client.width();
        picture.height = client.height();
        EXPECT_EQ(device().getBackBufferData(picture.pixels), platform::GraphicsResult::Ok);
        savePicture(picture, name);
        return picture;
    }
    // Pixels that are not the clear colour, counted on a grid well inside the picture.
    static int inkedSamples(const Image& picture, int& samples)
    {
        int inked = 0;
        samples = 0;
        for (int y = 8; y < picture.height - 8; y += 16)
            for (int x = 8; x < picture.width - 8; x += 16) {
                ++samples;
                if ((picture.at(x, y) & 0x00ffffffu) != 0)
                    ++inked;
            }
        return inked;
    }
    template <class Condition>
    bool passUntil(Condition condition)
    {
        return run.passUntil(*clock_, condition);
    }

    ClientRun run;
    platform::ManualClock* clock_ = nullptr;
};

TEST_F(ClientProgramDrawingTest, TheFirstFrameShowsTheMenuBackgroundInTheWindow)
{
    ASSERT_TRUE(run.start({})) << trace();
    run.client->showWindow();
    ASSERT_TRUE(run.client->runPass());
    const platform::Rect client = platform::Platform::instance().window().clientRect();
    EXPECT_GT(client.width(), 0);
    const Image picture = frame("first");
    ASSERT_GT(picture.width, 64);
    int samples = 0;
    // The menu's background covers the screen.
    EXPECT_GT(inkedSamples(picture, samples), samples / 2) << trace();
}

TEST_F(ClientProgramDrawingTest, MapOutpostIsDrawnInTurnEditing)
{
    ASSERT_TRUE(run.start({"--map", "outpost"})) << trace();
    run.client->showWindow();
    ASSERT_TRUE(passUntil([&] { return run.client->app->clientState() == ClientState::EditDeck; })) << trace();
    // The camera settles over the headquarters.
    for (int i = 0; i < 20; ++i) {
        clock_->advanceUs(100000);
        ASSERT_TRUE(run.client->runPass());
    }
    const Image picture = frame("turn1");
    int samples = 0;
    // The map and the deck page fill the window.
    EXPECT_GT(inkedSamples(picture, samples), samples * 3 / 4) << trace();
}

} // namespace
} // namespace vx::test
