#pragma once

#include "brask/Connection.h"

#include <mutex>
#include <vector>

namespace vx {

// Base of a receiver of signals (signal.h): the connections made to its member functions end when
// it is destroyed, so a signal never calls into a receiver that is gone. A copy starts without
// connections; the original keeps its own.
class has_slots {
public:
    has_slots() = default;
    has_slots(const has_slots&) {}
    has_slots& operator=(const has_slots&) { return *this; }
    virtual ~has_slots() { disconnectAll(); }

    // Ends every connection made to this receiver.
    void disconnectAll()
    {
        std::lock_guard lock(mutex_);
        for (auto& c : connections_)
            c.disconnect();
        connections_.clear();
    }

    // Keeps a connection so that it ends with this receiver; connections whose signal is gone are
    // forgotten on the way.
    void track(const Connection& connection)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(connections_, [](const Connection& c) { return !c.connected(); });
        connections_.push_back(connection);
    }

private:
    std::mutex mutex_;
    std::vector<Connection> connections_;
};

} // namespace vx
