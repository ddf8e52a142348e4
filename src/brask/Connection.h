#pragma once

#include <atomic>
#include <memory>

namespace vx {

// What a signal keeps of one connected slot: whether it is still connected. The signal calls a
// slot only while this holds, so a connection ended during an emission is not called again.
struct SlotLink {
    virtual ~SlotLink() = default;
    std::atomic<bool> connected{true};
};

// A handle to one connection of a signal (signal.h). It does not keep the signal or the slot
// alive: ending it after the signal is gone does nothing. A default one is connected to nothing.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<SlotLink> link) : link_(std::move(link)) {}

    void disconnect() const
    {
        if (auto link = link_.lock())
            link->connected = false;
    }

    bool connected() const
    {
        auto link = link_.lock();
        return link && link->connected;
    }

private:
    std::weak_ptr<SlotLink> link_;
};

} // namespace vx
