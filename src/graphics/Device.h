#pragma once

#include "brask/Singleton.h"
#include "platform/Window.h"
#include "platform/graphics/GraphicsSystem.h"

#include <memory>
#include <string>
#include <vector>

namespace vx {

// The graphics system, the one drawing device of the client's window and its presentation
// parameters. Decides whether the adapter can run the client (shader model 1.1 at least) and
// remembers the fallbacks it had to take.
class Device : public Singleton<Device> {
public:
    // Creates the graphics system of the platform.
    bool createDirect3D();
    // The adapter's modes in the five back-buffer formats, format by format.
    std::vector<platform::DisplayMode> enumerateDisplayModes();
    void appendDisplayModes(platform::PixelFormat format, std::vector<platform::DisplayMode>& modes);
    // The format of the desktop's current mode, kept by start-up for full-screen resets. False,
    // with lastError set, when the mode cannot be read: start-up cannot go on without it.
    bool createDevice(platform::PixelFormat& desktopFormat);
    // Checks the depth format, fills the presentation parameters for the window and creates the
    // device: mixed vertex processing first, software vertex processing second.
    bool chooseDeviceFormat(const platform::Window& window, platform::PixelFormat format, bool fullScreen);
    // One attempt to create the device with that processing, then the shader check.
    bool checkDeviceCaps(const platform::Window& window, platform::VertexProcessing processing);
    // Resets to a new back-buffer size, format and windowed flag; false on any failure, so the
    // caller keeps the device marked lost and tries again later.
    bool resetDevice(int width, int height, platform::PixelFormat format, bool fullScreen);
    // Ok, DeviceLost (wait), DeviceNotReset (reset now) or NotAvailable (lost for good); Ok without
    // a device.
    platform::GraphicsResult testCooperativeLevel();
    // Tells every Volatile that the device goes (they drop its objects and rebuild on the next
    // device), then releases the device, then the graphics system, and forgets the fallbacks.
    void release();
    // The whole start-up on a window, in the desktop's format and windowed: the graphics system,
    // the desktop format, the device. False, with lastError set, at the first step that fails.
    bool startWindowed(const platform::Window& window);

    platform::GraphicsDevice* device() const { return device_.get(); }
    platform::GraphicsSystem* system() const { return direct3D_.get(); }
    const platform::PresentParameters& presentParameters() const { return presentParameters_; }
    bool softwareVertexProcessing() const { return softwareVertexProcessing_; }
    bool lowShaderModel() const { return lowShaderModel_; }
    const std::string& lastError() const { return lastError_; }

private:
    friend class Singleton<Device>;
    Device() = default;
    // Tells the Volatiles, then lets the device go.
    void dropDevice();

    platform::PresentParameters presentParameters_;
    std::unique_ptr<platform::GraphicsSystem> direct3D_;
    std::shared_ptr<platform::GraphicsDevice> device_;
    bool softwareVertexProcessing_ = false;
    bool lowShaderModel_ = false;
    std::string lastError_;
};

} // namespace vx
