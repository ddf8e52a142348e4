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

namespace {

// A receiver that writes its name to a shared log when called.
struct Named : has_slots {
    Named(std::string name, std::string& log) : name(std::move(name)), log(log) {}
    void onPing() { log += name; }
    std::string name;
    std::string& log;
};

// What owns a signal and may be deleted by one of its slots, as a window closed by its own button.
struct Owner : has_slots {
    explicit Owner(std::string& log) : log(log) {}
    ~Owner() override { log += "~"; }
    void closeSelf(const std::string& text)
    {
        log += "close(" + text + ")";
        delete this;
    }
    signal1<const std::string&> pressed;
    std::string text = "owned";
    std::string& log;
};

} // namespace

// Slots are called in the order they were connected, whether functions or receivers', and a slot
// connected after others were ended still comes last.
TEST(SignalTest, SlotsAreCalledInTheOrderTheyWereConnected)
{
    std::string log;
    signal0 ping;
    Named b("b", log);
    Named d("d", log);
    ping.connect([&] { log += "a"; });
    ping.connect(&b, &Named::onPing);
    const Connection c = ping.connect([&] { log += "c"; });
    ping.connect(&d, &Named::onPing);
    ping();
    EXPECT_EQ(log, "abcd");
    c.disconnect();
    ping.connect([&] { log += "e"; });
    ping.connect(&b, &Named::onPing);
    log.clear();
    ping();
    EXPECT_EQ(log, "abdeb");
    EXPECT_EQ(ping.connectionCount(), 5u);
}

// A slot may connect, disconnect or end every connection while the signal is emitted: an emission
// calls the slots connected when it began that are still connected when their turn comes. Each
// case: what the first slot does in the first emission, then what two emissions call.
TEST(SignalTest, ConnectingAndDisconnectingDuringAnEmission)
{
    struct Case {
        const char* what;
        // First slot's action, given the signal and the connections of slots b and c.
        void (*action)(signal0& ping, const Connection& self, const Connection& b, const Connection& c, std::string& log);
        const char* calls;
    };
    const Case cases[] = {
        {"nothing", [](signal0&, const Connection&, const Connection&, const Connection&, std::string&) {}, "abc|abc"},
        {"connects a slot", [](signal0& ping, const Connection&, const Connection&, const Connection&,
                                std::string& log) { ping.connect([&log] { log += "n"; }); }, "abc|abcn"},
        {"disconnects a later slot", [](signal0&, const Connection&, const Connection& b, const Connection&,
                                         std::string&) { b.disconnect(); }, "ac|ac"},
        {"disconnects itself", [](signal0&, const Connection& self, const Connection&, const Connection&,
                                   std::string&) { self.disconnect(); }, "abc|bc"},
        {"ends every connection", [](signal0& ping, const Connection&, const Connection&, const Connection&,
                                      std::string&) { ping.disconnectAll(); }, "a|"},
        {"ends every connection and connects one", [](signal0& ping, const Connection&, const Connection&,
                                                       const Connection&, std::string& log) {
             ping.disconnectAll();
             ping.connect([&log] { log += "n"; });
         }, "a|n"},
        {"emits again", [](signal0& ping, const Connection& self, const Connection&, const Connection&,
                            std::string&) {
             self.disconnect();
             ping();
         }, "abcbc|bc"},
    };
    for (const Case& c : cases) {
        std::string log;
        signal0 ping;
        Connection self;
        Connection b;
        Connection cc;
        bool acted = false;
        self = ping.connect([&] {
            log += "a";
            if (!acted) {
                acted = true;
                c.action(ping, self, b, cc, log);
            }
        });
        b = ping.connect([&] { log += "b"; });
        cc = ping.connect([&] { log += "c"; });
        ping();
        log += "|";
        ping();
        EXPECT_EQ(log, c.calls) << c.what;
    }

    // A later slot ended by an earlier one is not called, though the emission began with it.
    std::string log;
    signal0 ping;
    Connection later;
    ping.connect([&] { later.disconnect(); });
    later = ping.connect([&] { log += "later"; });
    ping();
    EXPECT_EQ(log, "");
    EXPECT_FALSE(later.connected());
}

// The owner of a signal deleted by a slot of that signal, as a window closed by its own button:
// the slot ends its call, no later slot is called with the owner's argument, and the receivers
// connected to the gone signal live on without it.
TEST(SignalTest, AnOwnerDeletedByItsOwnSlot)
{
    std::string log;
    Named after("after", log);
    auto* owner = new Owner(log);
    owner->pressed.connect([&](const std::string& text) { log += "first(" + text + ")"; });
    owner->pressed.connect(owner, &Owner::closeSelf);
    owner->pressed.connect([&](const std::string& text) { log += "late(" + text + ")"; });
    owner->pressed.connect([&after](const std::string&) { after.onPing(); });
    owner->pressed(owner->text);
    EXPECT_EQ(log, "first(owned)close(owned)~");

    // The receiver that outlived the signal takes new connections and is destroyed cleanly.
    signal0 next;
    next.connect(&after, &Named::onPing);
    log.clear();
    next();
    EXPECT_EQ(log, "after");
}

// A receiver destroyed while connected: never called again by any of its signals, also when an
// earlier slot of the same emission destroys it; the signals count only the connections left.
TEST(SignalTest, AReceiverDestroyedWhileConnectedIsNeverCalled)
{
    std::string log;
    signal0 ping;
    signal0 other;
    auto gone = std::make_unique<Named>("gone", log);
    Named kept("kept", log);
    ping.connect([&] { gone.reset(); });
    ping.connect(gone.get(), &Named::onPing);
    ping.connect(&kept, &Named::onPing);
    ping.connect(gone.get(), &Named::onPing);
    other.connect(gone.get(), &Named::onPing);
    EXPECT_EQ(ping.connectionCount(), 4u);
    ping();
    EXPECT_EQ(gone, nullptr);
    EXPECT_EQ(log, "kept");
    other();
    ping();
    EXPECT_EQ(log, "keptkept");
    EXPECT_EQ(ping.connectionCount(), 2u);
    EXPECT_EQ(other.connectionCount(), 0u);

    // A receiver that destroys itself in its own slot, connected to two signals.
    struct SelfDeleting : has_slots {
        explicit SelfDeleting(std::string& log) : log(log) {}
        void onPing()
        {
            log += "self";
            delete this;
        }
        std::string& log;
    };
    auto* self = new SelfDeleting(log);
    ping.connect(self, &SelfDeleting::onPing);
    other.connect(self, &SelfDeleting::onPing);
    ping.connect(&kept, &Named::onPing);
    log.clear();
    ping();
    other();
    EXPECT_EQ(log, "keptselfkept");
    EXPECT_EQ(ping.connectionCount(), 3u);
    EXPECT_EQ(other.connectionCount(), 0u);
}
