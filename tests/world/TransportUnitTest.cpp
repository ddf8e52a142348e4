/*
 * Checks how a transport holds its one passenger. Loading swaps the passenger's display for a null
 * one and replaces an earlier passenger, and a clone shares the passenger but can be emptied
 * separately. The occupied flag does not follow from loading, so hasPassenger is the call that
 * answers whether somebody is aboard.
 */
#include "world/NullDisplay.h"
#include "world/TransportUnit.h"

#include <gtest/gtest.h>

using vx::TransportUnit;
using vx::Unit;

namespace {

class DetachCounter : public vx::NullDisplay {
public:
    // The count lives outside the display because the unit may drop its display when it is
    // replaced. The referenced int must outlive this object.
    explicit DetachCounter(int& count) : count_(count) {}
    void detach() override { ++count_; }

private:
    int& count_;
};

} // namespace

TEST(TransportUnitTest, EmptyTransport)
{
    TransportUnit transport;
    std::shared_ptr<Unit> out = std::make_shared<Unit>();
    // Keeps the same pointer to show that a failed getPassenger leaves its output argument alone
    // instead of resetting it.
    const auto before = out;
    EXPECT_FALSE(transport.hasPassenger());
    EXPECT_FALSE(transport.carriesHero());
    EXPECT_FALSE(transport.getPassenger(out));
    EXPECT_EQ(out, before);
    EXPECT_FALSE(transport.occupied);
}

TEST(TransportUnitTest, LoadingGivesThePassengerANullDisplayAndReplacesTheEarlierOne)
{
    TransportUnit transport;
    int detached = 0;
    auto hero = std::make_shared<Unit>();
    hero->hero = true;
    hero->setDisplay(std::make_shared<DetachCounter>(detached));
    transport.loadPassenger(hero);
    EXPECT_EQ(detached, 1);
    EXPECT_NE(dynamic_cast<vx::NullDisplay*>(hero->getDisplay().get()), nullptr);
    EXPECT_TRUE(transport.hasPassenger());
    EXPECT_TRUE(transport.carriesHero());
    EXPECT_FALSE(transport.occupied);

    auto second = std::make_shared<Unit>();
    transport.loadPassenger(second);
    std::shared_ptr<Unit> out;
    ASSERT_TRUE(transport.getPassenger(out));
    EXPECT_EQ(out, second);
    EXPECT_FALSE(transport.carriesHero());
    // The test's own pointer is the last one left, so the transport has released the replaced
    // passenger completely.
    EXPECT_EQ(hero.use_count(), 1);
}

TEST(TransportUnitTest, ACloneSharesThePassenger)
{
    TransportUnit transport;
    transport.loadPassenger(std::make_shared<Unit>());
    // The copy holds its own shared pointer to the same unit. Dropping the passenger from the
    // original below therefore leaves the copy loaded.
    auto copy = vx::cloneUnit(transport);
    std::shared_ptr<Unit> a;
    std::shared_ptr<Unit> b;
    ASSERT_TRUE(transport.getPassenger(a));
    ASSERT_TRUE(copy->getPassenger(b));
    EXPECT_EQ(a, b);
    transport.dropPassenger();
    EXPECT_FALSE(transport.hasPassenger());
    EXPECT_TRUE(copy->hasPassenger());
}
