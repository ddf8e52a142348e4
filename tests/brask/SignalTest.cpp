#include "brask/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vx;

namespace {

struct Receiver : has_slots {
    void onValue(int v, const std::string& s)
    {
        ++calls;
        last = s + std::to_string(v);
    }
    void onPing() { ++calls; }
    int calls = 0;
    std::string last;
};

} // namespace

TEST(SignalTest, SlotsOfADestroyedReceiverAreNeverCalled)
{
    signal2<int, const std::string&> values;
    signal0 pings;
    Receiver kept;
    auto gone = std::make_unique<Receiver>();
    values.connect(&kept, &Receiver::onValue);
    values.connect(gone.get(), &Receiver::onValue);
    pings.connect(gone.get(), &Receiver::onPing);
    values(1, "a");
    EXPECT_EQ(gone->calls, 1);
    EXPECT_EQ(values.connectionCount(), 2u);

    gone.reset();
    values(2, "b");
    pings();
    EXPECT_EQ(kept.calls, 2);
    EXPECT_EQ(kept.last, "b2");
    EXPECT_EQ(values.connectionCount(), 1u);
    EXPECT_EQ(pings.connectionCount(), 0u);
}

TEST(SignalTest, ASignalDestroyedFirstLeavesTheReceiverIntact)
{
    Receiver receiver;
    {
        signal0 first;
        signal1<int> second;
        first.connect(&receiver, &Receiver::onPing);
        second.connect([&receiver](int v) { receiver.calls += v; });
        first();
        second(10);
    }
    EXPECT_EQ(receiver.calls, 11);
    // The receiver lives on and takes new connections; its destructor meets only dead ones.
    signal0 third;
    third.connect(&receiver, &Receiver::onPing);
    third();
    EXPECT_EQ(receiver.calls, 12);

    // A copy of a receiver starts without connections; the original keeps its own.
    Receiver copy = receiver;
    copy.calls = 0;
    third();
    EXPECT_EQ(copy.calls, 0);
    EXPECT_EQ(receiver.calls, 13);
}
