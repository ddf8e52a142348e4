/*
 * Checks how the manager tells registered objects about the loss and reset of the graphics device.
 * A Named object registers by being constructed and leaves when destroyed, and each notice it gets
 * is appended to the shared list of calls. The tests compare that list, so the order of notices
 * counts as well as their number.
 */
#include "brask/graphics/Volatile.h"
#include "brask/graphics/VolatileManager.h"

#include <gtest/gtest.h>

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
    std::string name;
};

class VolatileManagerTest : public ::testing::Test {
protected:
    VolatileManagerTest()
    {
        calls.clear();
        // Leave the manager not lost whatever an earlier test did.
        VolatileManager::instance()->deviceReset();
        // Emptied again, as the reset above may itself have produced calls.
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
    // With B gone from A, B, C, D, the last entry D takes the second place, so the order is A, D,
    // C.
    EXPECT_EQ(calls, (std::vector<std::string>{"lost A", "lost D", "lost C"}));
    // Ends the loss, so that the shared manager is not left in the lost state.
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
    // Renamed after copying so that the list can tell the two apart; copying alone must have
    // registered it.
    copy.name = "copy";
    VolatileManager::instance()->deviceLost();
    EXPECT_EQ(calls, (std::vector<std::string>{"lost A", "lost copy"}));
    VolatileManager::instance()->deviceReset();
}

} // namespace
} // namespace vx
