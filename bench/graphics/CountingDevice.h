#pragma once

#include "brask/io/ArchiveManager.h"
#include "graphics/Device.h"
#include "platform/headless/HeadlessGraphicsDevice.h"
#include "platform/headless/HeadlessWindow.h"
#include "support/TempDir.h"

#include <memory>
#include <string>

namespace vx::bench {

// An effect of one pass with the nine standard per-draw parameters.
inline const char* const standardEffect =
    "float4x4 WorldMat;\nfloat4x4 ViewProjMat;\nfloat4x4 WorldViewProjMat;\nfloat4x4 InvTransposeWorld;\n"
    "float4x4 TexMat;\nfloat4 Eye;\nfloat4 Light;\nfloat Alpha;\nfloat Time;\n"
    "technique Main { pass P0 { vertex = v; fragment = f; } }\n"
    "glsl v\nvoid main() { gl_Position = WorldViewProjMat * vec4(0.0, 0.0, 0.0, 1.0); }\nendglsl\n"
    "glsl f\nout vec4 c;\nvoid main() { c = vec4(Alpha); }\nendglsl\n";

// The engine's Device on a headless window of the given size, counting its calls instead of
// recording them (recording costs more than the work measured), a data folder as the data root
// for effect files, and one position-only triangle with its declaration.
class CountingDevice {
public:
    CountingDevice(int width, int height)
    {
        window.open("bench", platform::Window::Style::Decorated, {0, 0, width, height});
        ArchiveManager::instance()->setDataRoot(folder.path().string());
        if (!Device::instance()->createDirect3D() ||
            !Device::instance()->chooseDeviceFormat(window, platform::PixelFormat::X8R8G8B8, false))
            return;
        device().state().countOnly = true;
        ok_ = device().createVertexDeclaration({platform::VertexElement{0, 0, platform::DeclType::Float3, 0,
                                                                        platform::DeclUsage::Position, 0},
                                                platform::VertexElement::end()},
                                               declaration) == platform::GraphicsResult::Ok &&
            device().createVertexBuffer(36, 0, platform::Pool::Managed, triangle) == platform::GraphicsResult::Ok;
    }

    bool ok() const { return ok_; }
    platform::HeadlessGraphicsDevice& device()
    {
        return dynamic_cast<platform::HeadlessGraphicsDevice&>(*Device::instance()->device());
    }
    void writeEffect(const std::string& name, const std::string& text) { folder.write("effects/" + name + ".fx", text); }
    // Binds the triangle for the next draw.
    void bindTriangle()
    {
        device().setVertexDeclaration(declaration);
        device().setStreamSource(0, triangle, 0, 12);
    }

    test::TempDir folder;
    platform::HeadlessWindow window;
    std::shared_ptr<platform::DeviceVertexDeclaration> declaration;
    std::shared_ptr<platform::DeviceVertexBuffer> triangle;

private:
    bool ok_ = false;
};

} // namespace vx::bench
