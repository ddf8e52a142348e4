#pragma once

#include "graphics/Device.h"
#include "graphics/VertexDeclaration.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessGraphicsSystem.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/PlatformGuard.h"

#include <memory>

namespace vx::test {

// Position, normal and one texture coordinate: the vertices of a mesh.
inline VertexDeclaration meshDeclaration()
{
    VertexDeclaration d;
    d.addElement(platform::DeclType::Float3, platform::DeclUsage::Position);
    d.addElement(platform::DeclType::Float3, platform::DeclUsage::Normal);
    d.addElement(platform::DeclType::Float2, platform::DeclUsage::TexCoord);
    return d;
}

// Fresh headless services and a Device on a headless graphics system of the given adapter;
// the Device is released again afterwards.
class GraphicsTestDevice {
public:
    explicit GraphicsTestDevice(platform::HeadlessGraphicsConfig config = {})
    {
        Device::instance()->release();
        window.open("test", platform::Window::Style::Decorated, {0, 0, 320, 200});
        platform::Platform::instance().setGraphicsSystemFactory([this, config] {
            auto made = std::make_unique<platform::HeadlessGraphicsSystem>(config);
            system_ = made.get();
            return made;
        });
    }
    ~GraphicsTestDevice() { Device::instance()->release(); }

    // Creates the system and a windowed device; false when the device cannot be made.
    bool start(platform::PixelFormat format = platform::PixelFormat::X8R8G8B8)
    {
        return Device::instance()->createDirect3D() && Device::instance()->chooseDeviceFormat(window, format, false);
    }

    platform::HeadlessGraphicsSystem& system() { return *system_; }
    platform::HeadlessGraphicsDevice& device()
    {
        return dynamic_cast<platform::HeadlessGraphicsDevice&>(*Device::instance()->device());
    }
    std::string trace() { return guard.debugOutput().text(); }
    size_t assertions() { return guard.messageBox().shown().size(); }
    bool asserted(const std::string& message)
    {
        for (const auto& box : guard.messageBox().shown())
            if (box.text.find("error: " + message) != std::string::npos)
                return true;
        return false;
    }

    PlatformGuard guard;
    platform::HeadlessWindow window;

private:
    platform::HeadlessGraphicsSystem* system_ = nullptr;
};

} // namespace vx::test
