#pragma once

#include "platform/graphics/GraphicsSystem.h"

#include <filesystem>
#include <memory>

namespace vx::platform {

// The graphics system of the desktop backend: SDL's display modes and OpenGL 3.3 core devices on
// SDL windows made with SDL_WINDOW_OPENGL.
class GlGraphicsSystem : public GraphicsSystem {
public:
    // Null when SDL's video cannot start. programFolder: where the devices keep linked programs
    // (GlProgramCache); empty for none.
    static std::unique_ptr<GlGraphicsSystem> create(std::filesystem::path programFolder = {});
    ~GlGraphicsSystem() override;

    uint32_t adapterModeCount(PixelFormat format) override;
    GraphicsResult enumAdapterModes(PixelFormat format, uint32_t index, DisplayMode& mode) override;
    GraphicsResult adapterDisplayMode(DisplayMode& mode) override;
    GraphicsResult checkDepthFormat(PixelFormat displayFormat, PixelFormat depthFormat) override;
    // The SDL window of the desktop window service.
    void* deviceWindow(const Window& window) override;
    // The processing choice does not matter to OpenGL; both succeed alike.
    GraphicsResult createDevice(const PresentParameters& parameters, VertexProcessing processing,
                                std::shared_ptr<GraphicsDevice>& device) override;

private:
    explicit GlGraphicsSystem(std::filesystem::path programFolder) : programFolder_(std::move(programFolder)) {}

    std::filesystem::path programFolder_;
};

} // namespace vx::platform
