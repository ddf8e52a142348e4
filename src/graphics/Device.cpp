/*
 * Brings up the graphics system and its one device, and keeps the presentation parameters that
 * later resets reuse. Start-up has a fixed order: createDirect3D, then createDevice for the
 * desktop format, then chooseDeviceFormat, which calls checkDeviceCaps for one or two kinds of
 * vertex processing. These steps share direct3D_, device_ and presentParameters_. Whenever a
 * device is replaced or released, dropDevice runs first, so that the Volatiles let go of their
 * objects while it still exists.
 */
#include "graphics/Device.h"

#include "brask/Trace.h"
#include "graphics/VolatileManager.h"
#include "platform/Platform.h"

#include <cstdio>

namespace vx {

using platform::GraphicsResult;
using platform::PixelFormat;
using platform::VertexProcessing;

bool Device::createDirect3D()
{
    auto system = platform::Platform::instance().createGraphicsSystem();
    if (!system) {
        Trace::print("unable to create Direct3D object");
        return false;
    }
    // The old device goes only once the new system exists, so a failed creation above leaves the
    // old pair in place. It must also go before the assignment below destroys the system that made
    // it.
    dropDevice();
    direct3D_ = std::move(system);
    return true;
}

bool Device::startWindowed(const platform::Window& window)
{
    if (!createDirect3D()) {
        lastError_ = "unable to create Direct3D object";
        return false;
    }
    platform::PixelFormat desktop = platform::PixelFormat::Unknown;
    // The second call runs only when the first has filled desktop; that format then serves for
    // both the depth check and the back buffer.
    return createDevice(desktop) && chooseDeviceFormat(window, desktop, false);
}

std::vector<platform::DisplayMode> Device::enumerateDisplayModes()
{
    std::vector<platform::DisplayMode> modes;
    for (PixelFormat format : {PixelFormat::A8R8G8B8, PixelFormat::X8R8G8B8, PixelFormat::A1R5G5B5,
                               PixelFormat::X1R5G5B5, PixelFormat::R5G6B5})
        appendDisplayModes(format, modes);
    return modes;
}

void Device::appendDisplayModes(PixelFormat format, std::vector<platform::DisplayMode>& modes)
{
    // Without a graphics system the list stays as it was, so enumerateDisplayModes returns an
    // empty one.
    if (!direct3D_)
        return;
    uint32_t count = direct3D_->adapterModeCount(format);
    for (uint32_t i = 0; i < count; ++i) {
        platform::DisplayMode mode;
        // A mode that cannot be read is skipped without ending the loop, so fewer than count modes
        // may be added.
        if (direct3D_->enumAdapterModes(format, i, mode) != GraphicsResult::Ok)
            continue;
        Trace::print("mode %d, %d: %d", mode.width, mode.height, mode.refreshRate);
        modes.push_back(mode);
    }
}

// Makes no device: it only reads the adapter's current mode. An Unknown format counts as a failure
// too, because the depth check and the back buffer both need a real one.
bool Device::createDevice(PixelFormat& desktopFormat)
{
    Trace::print("create device");
    platform::DisplayMode mode;
    if (!direct3D_ || direct3D_->adapterDisplayMode(mode) != GraphicsResult::Ok ||
        mode.format == PixelFormat::Unknown) {
        Trace::print("failed getting display mode");
        lastError_ = "unable to read the display mode";
        desktopFormat = PixelFormat::Unknown;
        return false;
    }
    desktopFormat = mode.format;
    return true;
}

bool Device::chooseDeviceFormat(const platform::Window& window, PixelFormat format, bool fullScreen)
{
    if (!direct3D_) {
        lastError_ = "no graphics system";
        return false;
    }
    // Checked before presentParameters_ is touched, so a refusal here leaves the earlier
    // parameters and device alone. NotAvailable gets its own message; other failures share a
    // general one.
    GraphicsResult depth = direct3D_->checkDepthFormat(format, PixelFormat::D16);
    if (depth == GraphicsResult::NotAvailable) {
        Trace::print("minimum device with 16-bit buffer not available");
        lastError_ = "16-bit buffer not available";
        return false;
    }
    if (depth != GraphicsResult::Ok) {
        lastError_ = "error checking device format";
        return false;
    }

    const platform::Rect client = window.clientRect();
    const int width = client.width();
    const int height = client.height();
    Trace::print("device window size %d, %d", width, height);

    // Starts from defaults so that nothing from an earlier window or mode carries over.
    // resetDevice later changes just size, format and the windowed flag, and relies on the rest as
    // set here.
    presentParameters_ = platform::PresentParameters{};
    Trace::print("zeroed");
    presentParameters_.backBufferWidth = width;
    presentParameters_.backBufferHeight = height;
    presentParameters_.backBufferFormat = format;
    presentParameters_.deviceWindow = direct3D_->deviceWindow(window);
    presentParameters_.windowed = !fullScreen;
    presentParameters_.enableAutoDepthStencil = true;
    presentParameters_.autoDepthStencilFormat = PixelFormat::D16;
    presentParameters_.fullScreenRefreshRate = 0;
    // Presenting waits for the display's refresh where the driver can: no frame is drawn that
    // the screen would never show.
    presentParameters_.presentationInterval = 1;
    // Cleared before the attempts and set only when the software one succeeds, so it describes the
    // device in use.
    softwareVertexProcessing_ = false;

    if (checkDeviceCaps(window, VertexProcessing::Mixed)) {
        Trace::print("using mixed vertex processing");
        return true;
    }
    if (checkDeviceCaps(window, VertexProcessing::Software)) {
        softwareVertexProcessing_ = true;
        Trace::print("using software vertex processing");
        return true;
    }
    return false;
}

bool Device::checkDeviceCaps(const platform::Window&, VertexProcessing processing)
{
    Trace::print("attempting create device");
    // The second attempt also passes here: a device that was created for mixed processing but
    // failed the shader check is let go before the software one is made.
    dropDevice();
    if (!direct3D_)
        return false;
    GraphicsResult r = direct3D_->createDevice(presentParameters_, processing, device_);
    // An Ok result with no device behind it is treated as a failure, since the caps are read
    // through device_ next.
    if (r != GraphicsResult::Ok || !device_) {
        device_.reset();
        Trace::print("create device failed %s", platform::resultName(r));
        return false;
    }

    Trace::print("getting device caps");
    platform::DeviceCaps caps;
    if (device_->caps(caps) != GraphicsResult::Ok) {
        lastError_ = "unable to get device caps";
        Trace::print("failed getting device caps");
        return false;
    }

    // Vertex shaders below 1.1 end the attempt; from 1.1 up to just below 2.0 they pass but set
    // lowShaderModel_. Pixel shaders follow the same two limits below. Vertex 2.0 with pixel 1.4,
    // for example, is accepted with lowShaderModel_ set.
    if (caps.vertexShaderVersion < platform::vertexShaderVersion(2, 0)) {
        Trace::print("vertex shader 2.0 not supported");
        if (caps.vertexShaderVersion < platform::vertexShaderVersion(1, 1)) {
            Trace::print("vertex shader 1.1 not supported -- aborting");
            Trace::print("vertex shader version %X", caps.vertexShaderVersion);
            return false;
        }
        lowShaderModel_ = true;
    }

    if (caps.pixelShaderVersion >= platform::pixelShaderVersion(2, 0))
        return true;
    Trace::print("pixel shader 2.0 not supported");
    if (caps.pixelShaderVersion >= platform::pixelShaderVersion(1, 1)) {
        lowShaderModel_ = true;
        return true;
    }

    // The longest text is 32 characters, 8 hex digits and a bracket: 41, or 42 with the
    // terminator, so 64 is enough.
    char text[64];
    std::snprintf(text, sizeof text, "pixel shader 1.1 not available (%X)", caps.pixelShaderVersion);
    lastError_ = text;
    Trace::print("pixel shader 1.1 not supported -- aborting");
    Trace::print("pixel shader version %X, require %X", caps.pixelShaderVersion, platform::pixelShaderVersion(1, 1));
    return false;
}

bool Device::resetDevice(int width, int height, PixelFormat format, bool fullScreen)
{
    // With no device there is nothing to reset, and that counts as success.
    if (!device_)
        return true;
    // The new values are stored before the reset and stay stored if it fails, so
    // presentParameters() then shows what was asked for.
    presentParameters_.backBufferWidth = width;
    presentParameters_.backBufferHeight = height;
    presentParameters_.backBufferFormat = format;
    presentParameters_.windowed = !fullScreen;
    GraphicsResult r = device_->reset(presentParameters_);
    if (r == GraphicsResult::Ok)
        return true;
    // Any failure leaves the device unusable: the caller must not rebuild resources on it.
    Trace::print("device reset failed: %s", platform::resultName(r));
    return false;
}

GraphicsResult Device::testCooperativeLevel()
{
    return device_ ? device_->testCooperativeLevel() : GraphicsResult::Ok;
}

void Device::dropDevice()
{
    // Everything made on the device lets go of it while it still stands, so that the next
    // device's users rebuild on that one instead of drawing with the old one's objects.
    if (device_)
        VolatileManager::instance()->deviceReleased();
    device_.reset();
}

void Device::release()
{
    // The device goes before the system that created it. A second call does no harm: with no
    // device, dropDevice does not notify the Volatiles again.
    dropDevice();
    direct3D_.reset();
    presentParameters_ = platform::PresentParameters{};
    softwareVertexProcessing_ = false;
    lowShaderModel_ = false;
    lastError_.clear();
}

} // namespace vx
