#pragma once

namespace vx::platform {

// The window a graphics device presents into, as the device needs to see it.
class DeviceWindow {
public:
    virtual ~DeviceWindow() = default;
    // The handle of the backend's window (null for a headless device).
    virtual void* nativeHandle() const = 0;
    // Size of the client area in pixels; false when it cannot be read.
    virtual bool clientSize(int& width, int& height) const = 0;
};

} // namespace vx::platform
