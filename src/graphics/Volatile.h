#pragma once

#include <cstddef>

namespace vx {

// Base of every resource that a device reset invalidates or that holds objects of one device.
// Constructing one registers it with the VolatileManager, destroying it unregisters it; a copy
// registers itself anew.
class Volatile {
public:
    Volatile();
    Volatile(const Volatile&);
    Volatile& operator=(const Volatile&) { return *this; }
    virtual ~Volatile();

    // Release everything a reset would invalidate, staying able to rebuild.
    virtual void onDeviceLost() {}
    // Rebuild what was released (or mark it to be rebuilt on next use).
    virtual void onDeviceReset() {}
    // The device is going away for good: let go of every object made on it and rebuild on the
    // next use, on whatever device exists then. Objects of a released device draw nothing (or
    // into the wrong context) on the next one.
    virtual void onDeviceReleased() {}

private:
    friend class VolatileManager;
    // Its place in the manager's list, for removal without a search.
    std::size_t volatileIndex_ = 0;
};

} // namespace vx
