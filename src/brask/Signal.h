#pragma once

#include "brask/ui/HasSlots.h"

#include <boost/signals2/signal.hpp>

#include <type_traits>
#include <utility>

namespace vx {

// A signal with arguments A...: a thin name over the signal library, which locks per signal.
// Connecting a member function of a has_slots receiver ties the connection to the receiver's
// life; a signal destroyed first simply ends its connections. Signals are not copied: a copy of
// an object holding one starts without connections.
template <class... A>
class signal {
public:
    using Slot = void(A...);

    signal() = default;
    signal(const signal&) {}
    signal& operator=(const signal&) { return *this; }

    // A member function of a receiver; the connection ends when the receiver is destroyed.
    template <class R, class M>
    boost::signals2::connection connect(R* receiver, M method)
    {
        static_assert(std::is_base_of_v<has_slots, R>, "receivers derive from has_slots");
        auto c = signal_.connect([receiver, method](A... args) { (receiver->*method)(args...); });
        receiver->track(c);
        return c;
    }

    // Any callable; the caller keeps the connection to end it.
    template <class F>
    boost::signals2::connection connect(F&& slot)
    {
        return signal_.connect(std::forward<F>(slot));
    }

    void emit(A... args) { signal_(args...); }
    void operator()(A... args) { signal_(args...); }

    void disconnectAll() { signal_.disconnect_all_slots(); }
    size_t connectionCount() const { return signal_.num_slots(); }

private:
    boost::signals2::signal<Slot> signal_;
};

using signal0 = signal<>;
template <class A1>
using signal1 = signal<A1>;
template <class A1, class A2>
using signal2 = signal<A1, A2>;
template <class A1, class A2, class A3>
using signal3 = signal<A1, A2, A3>;

} // namespace vx
