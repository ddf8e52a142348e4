/*
 * Answers a caller's questions about the first display through SDL and makes OpenGL 3.3 core
 * devices for windows. Modes are read from SDL afresh at each query, with no list kept between
 * calls. To make a device, the caller puts the handle from deviceWindow into the present
 * parameters, and createDevice then makes a context for that window and hands it to the new device
 * with the program folder.
 */
#include "platform/desktop/gl/GlGraphicsSystem.h"

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/gl/GlContext.h"
#include "platform/desktop/gl/GlGraphicsDevice.h"
#include "platform/desktop/gl/GlSwap.h"
#include "platform/desktop/gl/GlxWindowConfig.h"

#include <SDL2/SDL.h>

#include <vector>

namespace vx::platform {

namespace {

PixelFormat fromSdl(uint32_t format)
{
    // SDL's RGB888 is the 32-bit layout with an unused top byte, hence X8R8G8B8. Packed 24-bit
    // formats fall through to Unknown.
    switch (format) {
    case SDL_PIXELFORMAT_ARGB8888: return PixelFormat::A8R8G8B8;
    case SDL_PIXELFORMAT_RGB888: return PixelFormat::X8R8G8B8;
    case SDL_PIXELFORMAT_ARGB1555: return PixelFormat::A1R5G5B5;
    case SDL_PIXELFORMAT_RGB555: return PixelFormat::X1R5G5B5;
    case SDL_PIXELFORMAT_RGB565: return PixelFormat::R5G6B5;
    default: return PixelFormat::Unknown;
    }
}

// The display's modes of one of our formats, in SDL's order.
std::vector<DisplayMode> modesOf(PixelFormat format)
{
    std::vector<DisplayMode> modes;
    const int count = SDL_GetNumDisplayModes(0);
    // A failed count is negative, so the loop does not run and the list is empty.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0 || m.w <= 0 || m.h <= 0 || fromSdl(m.format) != format)
            continue;
        modes.push_back({m.w, m.h, m.refresh_rate, format});
    }
    return modes;
}

} // namespace

std::unique_ptr<GlGraphicsSystem> GlGraphicsSystem::create(std::filesystem::path programFolder)
{
    // SDL counts these calls, and the destructor gives back this one. On failure no object exists,
    // so no quit runs unpaired.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return nullptr;
    return std::unique_ptr<GlGraphicsSystem>(new GlGraphicsSystem(std::move(programFolder)));
}

GlGraphicsSystem::~GlGraphicsSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

uint32_t GlGraphicsSystem::adapterModeCount(PixelFormat format)
{
    return static_cast<uint32_t>(modesOf(format).size());
}

GraphicsResult GlGraphicsSystem::enumAdapterModes(PixelFormat format, uint32_t index, DisplayMode& mode)
{
    const auto modes = modesOf(format);
    // The index counts within the one format: with three matching modes, 0 to 2 answer and 3 is
    // InvalidCall, leaving mode untouched.
    if (index >= modes.size())
        return GraphicsResult::InvalidCall;
    mode = modes[index];
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsSystem::adapterDisplayMode(DisplayMode& mode)
{
    SDL_DisplayMode m;
    // The desktop's mode, which SDL keeps reporting even while a fullscreen window has switched
    // the display to another.
    if (SDL_GetDesktopDisplayMode(0, &m) != 0)
        return GraphicsResult::Failed;
    PixelFormat format = fromSdl(m.format);
    if (format == PixelFormat::Unknown)
        return GraphicsResult::NotAvailable;
    mode = {m.w, m.h, m.refresh_rate, format};
    return GraphicsResult::Ok;
}

GraphicsResult GlGraphicsSystem::checkDepthFormat(PixelFormat, PixelFormat depthFormat)
{
    // A 16-bit depth buffer is required of every OpenGL 3.3 implementation.
    return depthFormat == PixelFormat::D16 ? GraphicsResult::Ok : GraphicsResult::NotAvailable;
}

void* GlGraphicsSystem::deviceWindow(const Window& window)
{
    const auto* desktop = dynamic_cast<const DesktopWindow*>(&window);
    return desktop ? desktop->sdlWindow() : nullptr;
}

GraphicsResult GlGraphicsSystem::createDevice(const PresentParameters& parameters, VertexProcessing,
                                              std::shared_ptr<GraphicsDevice>& device)
{
    // Emptied first, so that every failure below leaves the caller without a device.
    device.reset();
    auto* window = static_cast<SDL_Window*>(parameters.deviceWindow);
    if (!window)
        return GraphicsResult::InvalidCall;
    // SDL_GL_CreateContext reads these attributes, so they must be set before it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Of the window's own configuration where GLX draws it; SDL's otherwise.
    SDL_GLContext context = GlxWindowConfig::createContext(window);
    if (!context)
        context = SDL_GL_CreateContext(window);
    if (!context)
        return GraphicsResult::NotAvailable;
    // Any positive interval becomes 1, so 2 also waits for a single refresh; zero or less turns
    // waiting off.
    SDL_GL_SetSwapInterval(parameters.presentationInterval > 0 ? 1 : 0);
    const KeepingPresent keeping = keepingPresentOf(window);
    device = std::make_shared<GlGraphicsDevice>(std::make_shared<GlContext>(window, context, keeping), parameters,
                                                programFolder_);
    return GraphicsResult::Ok;
}

} // namespace vx::platform
