#pragma once

namespace vx {

// Base of every resource that a device reset invalidates. Constructing one registers it with
// the VolatileManager, destroying it unregisters it; a copy registers itself anew.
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
};

} // namespace vx
