#pragma once

#include "brask/Connection.h"
#include "brask/HasSlots.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace vx {

// A signal with arguments A...: slots are called in the order they were connected. An emission
// calls the slots connected when it began that are still connected when their turn comes, so a slot
// may connect or disconnect slots, or destroy a receiver, while the signal is being emitted.
// Connecting a member function of a has_slots receiver ties the connection to the receiver's
// life; a signal destroyed first simply ends its connections. Signals are not copied: a copy of
// an object holding one starts without connections.
//
// It is kept small on purpose: it is included by nearly every window and screen, and what it
// instantiates per signal type is most of what those files cost to compile.
template <class... A>
class signal {
    struct Slot final : SlotLink {
        explicit Slot(std::function<void(A...)> f) : call(std::move(f)) {}
        std::function<void(A...)> call;
    };
    using SlotList = std::vector<std::shared_ptr<Slot>>;

public:
    signal() = default;
    signal(const signal&) {}
    signal& operator=(const signal&) { return *this; }
    ~signal() { disconnectAll(); }

    // A member function of a receiver; the connection ends when the receiver is destroyed.
    template <class R, class M>
    Connection connect(R* receiver, M method)
    {
        static_assert(std::is_base_of_v<has_slots, R>, "receivers derive from has_slots");
        Connection c = add([receiver, method](A... args) { (receiver->*method)(args...); });
        receiver->track(c);
        return c;
    }

    // Any callable; the caller keeps the connection to end it.
    template <class F>
    Connection connect(F&& slot)
    {
        return add(std::function<void(A...)>(std::forward<F>(slot)));
    }

    void emit(A... args) const
    {
        std::shared_ptr<const SlotList> slots;
        {
            std::lock_guard lock(mutex_);
            slots = slots_;
        }
        if (!slots)
            return;
        for (const auto& slot : *slots)
            if (slot->connected)
                slot->call(args...);
    }
    void operator()(A... args) const { emit(args...); }

    void disconnectAll()
    {
        std::lock_guard lock(mutex_);
        if (slots_)
            for (const auto& slot : *slots_)
                slot->connected = false;
        slots_.reset();
    }

    size_t connectionCount() const
    {
        std::lock_guard lock(mutex_);
        size_t count = 0;
        if (slots_)
            for (const auto& slot : *slots_)
                count += slot->connected ? 1 : 0;
        return count;
    }

private:
    // The list is never changed in place: an emission under way keeps the one it began with.
    // Ended connections are left out whenever a new list is made.
    Connection add(std::function<void(A...)> f)
    {
        auto slot = std::make_shared<Slot>(std::move(f));
        std::lock_guard lock(mutex_);
        auto next = std::make_shared<SlotList>();
        if (slots_) {
            next->reserve(slots_->size() + 1);
            for (const auto& s : *slots_)
                if (s->connected)
                    next->push_back(s);
        }
        next->push_back(slot);
        slots_ = std::move(next);
        return Connection(std::weak_ptr<SlotLink>(slot));
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const SlotList> slots_;
};

using signal0 = signal<>;
template <class A1>
using signal1 = signal<A1>;
template <class A1, class A2>
using signal2 = signal<A1, A2>;
template <class A1, class A2, class A3>
using signal3 = signal<A1, A2, A3>;

} // namespace vx
