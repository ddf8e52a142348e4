// A turn of an offline game on the bundled duel map, recorded by the local game runner, played
// back headless on the client's displays as the client plays it: the state that the turn started
// from with a figure and a health bar per unit in the World, the playback stepped frame by frame
// with the World.
#include "ClientPlayback.h"

#include "graphics/GraphicsTestDevice.h"
#include "graphics/TextureLibrary.h"
#include "world/services/GameLogger.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

class ClientPlaybackTest : public ::testing::Test, public ClientPlayback {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gfx.start());
        ASSERT_TRUE(loadData(data));
        GameLogger::instance()->enabled = false;
        FontManager::instance()->releaseAll();
        TextureLibrary::instance()->releaseAll();
        VisualLibrary::instance()->clear();
        ASSERT_TRUE(WindowManager::instance()->createDeviceObjects());
        ScreenRect::instance()->setRect({0, 0, 800, 600});
    }
    void TearDown() override
    {
        release();
        PersistableFactory::instance()->clearDefinedFactories();
        FontManager::instance()->releaseAll();
        TextureLibrary::instance()->releaseAll();
        VisualLibrary::instance()->clear();
        GameLogger::instance()->enabled = true;
    }
    std::string trace() { return gfx.trace(); }

    GraphicsTestDevice gfx;
    DataFolder data;
};

TEST_F(ClientPlaybackTest, ARecordedTurnPlaysBackOnTheClientDisplaysToTheNextState)
{
    ASSERT_TRUE(recordTurn()) << error;
    ASSERT_TRUE(showTurn()) << trace();
    EXPECT_EQ(World::instance()->gameObjects.size(), state->units.size());

    int frames = 0;
    ASSERT_TRUE(playToEnd(frames)) << trace();
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(playback->running.empty());
    EXPECT_TRUE(playback->events.empty());

    // Every unit where and as the next state has it, and a figure for each.
    auto next = restoredState(nextStateText);
    ASSERT_TRUE(next);
    ASSERT_EQ(unitSummary(*state), unitSummary(*next));
    for (const auto& unit : state->units) {
        std::shared_ptr<GameObject> figure;
        EXPECT_TRUE(World::instance()->findObjectById(unit->id, figure)) << unit->id;
    }
    EXPECT_EQ(gfx.assertions(), 0u) << trace();
}

} // namespace
} // namespace vx::test
