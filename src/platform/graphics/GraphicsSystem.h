#pragma once

#include "platform/Window.h"
#include "platform/graphics/GraphicsDevice.h"
#include "platform/graphics/GraphicsTypes.h"

#include <memory>

namespace vx::platform {

// The graphics system of the machine: its display adapter, modes and devices.
class GraphicsSystem {
public:
    virtual ~GraphicsSystem() = default;

    virtual uint32_t adapterModeCount(PixelFormat format) = 0;
    virtual GraphicsResult enumAdapterModes(PixelFormat format, uint32_t index, DisplayMode& mode) = 0;
    // The desktop's current mode.
    virtual GraphicsResult adapterDisplayMode(DisplayMode& mode) = 0;
    // Whether a depth buffer of that format can be used with that display format
    // (NotAvailable when it cannot).
    virtual GraphicsResult checkDepthFormat(PixelFormat displayFormat, PixelFormat depthFormat) = 0;
    // The handle of the window that a device of this system presents into (null for none).
    virtual void* deviceWindow(const Window& window) = 0;
    virtual GraphicsResult createDevice(const PresentParameters& parameters, VertexProcessing processing,
                                        std::shared_ptr<GraphicsDevice>& device) = 0;
};

} // namespace vx::platform
