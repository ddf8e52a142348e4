#include "platform/desktop/gl/GlxWindowConfig.h"

#include <SDL2/SDL_syswm.h>
#include <epoxy/glx.h>

#include <cstring>
#include <memory>
#include <string>

namespace vx::platform {

namespace {

// Drawn through GLX: SDL's X11 driver without EGL asked for.
bool drawnThroughGlx()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "x11") == 0 && !SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE);
}

int attribute(Display* display, GLXFBConfig config, int name)
{
    int value = 0;
    return glXGetFBConfigAttrib(display, config, name, &value) == Success ? value : -1;
}

struct CloseDisplay {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct FreeX {
    void operator()(void* data) const { XFree(data); }
};

} // namespace

bool GlxWindowConfig::chooseForNextWindow()
{
    if (!drawnThroughGlx())
        return false;
    // SDL's own connection exists only with a window: a connection of our own to the same server
    // (the same DISPLAY) for the question, closed after it.
    const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
    if (!display || !epoxy_has_glx_extension(display.get(), DefaultScreen(display.get()), "GLX_ARB_create_context"))
        return false;
    const int wanted[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
        GLX_X_VISUAL_TYPE, GLX_TRUE_COLOR, GLX_DOUBLEBUFFER, True, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
        GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, depthBits, None};
    int count = 0;
    const std::unique_ptr<GLXFBConfig, FreeX> configs(
        glXChooseFBConfig(display.get(), DefaultScreen(display.get()), wanted, &count));
    for (int i = 0; configs && i < count; ++i) {
        const GLXFBConfig config = configs.get()[i];
        const int visual = attribute(display.get(), config, GLX_VISUAL_ID);
        if (attribute(display.get(), config, GLX_DEPTH_SIZE) == depthBits &&
            attribute(display.get(), config, GLX_STENCIL_SIZE) == 0 &&
            attribute(display.get(), config, GLX_CONFIG_CAVEAT) == GLX_NONE &&
            attribute(display.get(), config, GLX_SAMPLES) == 0 && visual > 0)
            return SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, std::to_string(visual).c_str()) == SDL_TRUE;
    }
    return false;
}

SDL_GLContext GlxWindowConfig::createContext(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!drawnThroughGlx() || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) ||
        !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_ARB_create_context"))
        return nullptr;
    // The configuration the window's visual belongs to: GLX cannot be asked for it by the visual.
    const int visual = static_cast<int>(XVisualIDFromVisual(attributes.visual));
    int count = 0;
    const std::unique_ptr<GLXFBConfig, FreeX> configs(glXGetFBConfigs(display, DefaultScreen(display), &count));
    GLXFBConfig config = nullptr;
    for (int i = 0; configs && i < count && !config; ++i) {
        const int drawables = attribute(display, configs.get()[i], GLX_DRAWABLE_TYPE);
        if (attribute(display, configs.get()[i], GLX_VISUAL_ID) == visual && drawables > 0 &&
            (drawables & GLX_WINDOW_BIT) != 0)
            config = configs.get()[i];
    }
    if (!config)
        return nullptr;
    const int version[] = {GLX_CONTEXT_MAJOR_VERSION_ARB, 3, GLX_CONTEXT_MINOR_VERSION_ARB, 3,
        GLX_CONTEXT_PROFILE_MASK_ARB, GLX_CONTEXT_CORE_PROFILE_BIT_ARB, None};
    const GLXContext context = glXCreateContextAttribsARB(display, config, nullptr, True, version);
    if (!context)
        return nullptr;
    // SDL makes it current and later deletes it as one of its own: a GLX context is all it holds.
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        glXDestroyContext(display, context);
        return nullptr;
    }
    return context;
}

} // namespace vx::platform
