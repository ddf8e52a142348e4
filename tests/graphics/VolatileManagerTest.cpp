#include "graphics/Volatile.h"
#include "graphics/VolatileManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

std::vector<std::string> calls;

class Named : public Volatile {
public:
    explicit Named(std::string name) : name(std::move(name)) {}
    void onDeviceLost() override { calls.push_back("lost " + name); }
    void onDeviceReset() override { calls.push_back("reset " + name); }
    void onDeviceReleased() override
    {
        calls.push_back("released " + name);
        if (onRelease)
            onRelease();
    }
    std::string name;
    std::function<void()> onRelease;
};

class VolatileManagerTest : public ::testing::Test {
protected:
    VolatileManagerTest()
    {
        calls.clear();
        // Leave the manager not lost whatever an earlier test did.
        VolatileManager::instance()->deviceReset();
        calls.clear();
    }
};

TEST_F(VolatileManagerTest, RemovalMovesTheLastEntryIntoTheGap)
{
    Named a("A");
    auto b = std::make_unique<Named>("B");
    Named c("C");
    Named d("D");
    b.reset();
    VolatileManager::instance()->deviceLost();
    EXPECT_EQ(calls, (std::vector<std::string>{"lost A", "lost D", "lost C"}));
    VolatileManager::instance()->deviceReset();
}

TEST_F(VolatileManagerTest, BroadcastsComeInPairsOnly)
{
    Named a("A");
    VolatileManager::instance()->deviceReset();  // without a loss: nothing
    EXPECT_TRUE(calls.empty());
    VolatileManager::instance()->deviceLost();
    VolatileManager::instance()->deviceLost();  // a second loss before the reset: nothing
    EXPECT_EQ(calls, (std::vector<std::string>{"lost A"}));
    Named late("late");  // made while lost: it is reset without having been lost
    VolatileManager::instance()->deviceReset();
    VolatileManager::instance()->deviceReset();
    EXPECT_EQ(calls, (std::vector<std::string>{"lost A", "reset A", "reset late"}));
}

TEST_F(VolatileManagerTest, ACopyIsRegisteredOnItsOwn)
{
    Named a("A");
    Named copy(a);
    copy.name = "copy";
    VolatileManager::instance()->deviceLost();
    EXPECT_EQ(calls, (std::vector<std::string>{"lost A", "lost copy"}));
    VolatileManager::instance()->deviceReset();
}

TEST_F(VolatileManagerTest, AReleaseReachesEachOnceWhileItsCallbacksDropAndMakeOthers)
{
    // A cache that lets go of what it holds when the device goes, and one made on the way.
    auto held = std::make_unique<Named>("held");
    std::unique_ptr<Named> late;
    Named cache("cache");
    cache.onRelease = [&] {
        held.reset();
        late = std::make_unique<Named>("late");
    };
    Named other("other");
    VolatileManager::instance()->deviceLost();
    calls.clear();
    VolatileManager::instance()->deviceReleased();
    // "held" was registered before "cache" but dropped by it: whether it heard the release
    // depends on the order, never twice and never after it went.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "released cache"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "released other"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "released late"), 0) << "made during the release";
    EXPECT_FALSE(VolatileManager::instance()->lost()) << "a release ends a loss";
    // The list holds the survivors only, each once.
    for (const Volatile* entry : VolatileManager::instance()->volatiles())
        EXPECT_NE(entry, nullptr);
    calls.clear();
    VolatileManager::instance()->deviceLost();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"lost cache", "lost late", "lost other"}));
    late.reset();
    VolatileManager::instance()->deviceReset();
}

} // namespace
} // namespace vx
