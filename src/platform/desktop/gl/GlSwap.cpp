#include "platform/desktop/gl/GlSwap.h"

#include <SDL2/SDL_syswm.h>
#include <epoxy/egl.h>
#include <epoxy/glx.h>

#include <optional>
#include <utility>

namespace vx::platform {

namespace {

bool eglSwapKeeps()
{
    EGLDisplay display = eglGetCurrentDisplay();
    EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE)
        return false;
    // Only a pixel buffer answers this query (a window's answer is left as it was), and a pixel
    // buffer's swap does nothing.
    constexpr EGLint notAnswered = -1;
    EGLint largest = notAnswered;
    if (eglQuerySurface(display, surface, EGL_LARGEST_PBUFFER, &largest) && largest != notAnswered)
        return true;
    EGLint behaviour = 0;
    if (eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED)
        return true;
    // Refused (without harm) where the configuration cannot preserve.
    if (!eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED)) {
        eglGetError();
        return false;
    }
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behaviour) && behaviour == EGL_BUFFER_PRESERVED;
}

bool glxSwapKeeps()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable || !epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_OML_swap_method"))
        return false;
    unsigned int id = 0;
    glXQueryDrawable(display, drawable, GLX_FBCONFIG_ID, &id);
    const int wanted[] = {GLX_FBCONFIG_ID, static_cast<int>(id), None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), wanted, &count);
    if (!configs)
        return false;
    int method = 0;
    const bool copies = count > 0 &&
                        glXGetFBConfigAttrib(display, configs[0], GLX_SWAP_METHOD_OML, &method) == Success &&
                        method == GLX_SWAP_COPY_OML;
    XFree(configs);
    return copies;
}

// The size the X server holds the current context's window at (a round trip); none where the
// context draws into no X window or the window is gone.
std::optional<std::pair<unsigned int, unsigned int>> heldWindowSize()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable)
        return std::nullopt;
    ::Window root = 0;
    int x = 0;
    int y = 0;
    unsigned int width = 0;
    unsigned int height = 0;
    unsigned int border = 0;
    unsigned int depth = 0;
    if (!XGetGeometry(display, drawable, &root, &x, &y, &width, &height, &border, &depth))
        return std::nullopt;
    return std::make_pair(width, height);
}

} // namespace

KeepingPresent keepingPresentOf(SDL_Window* window)
{
    // Asked of the window system the context was made with; the other's calls could not even
    // find a display.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const bool x11 = SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
    if (eglGetCurrentContext() != EGL_NO_CONTEXT)
        return eglSwapKeeps() ? KeepingPresent::Swap : KeepingPresent::Unavailable;
    if (!x11 || !glXGetCurrentContext())
        return KeepingPresent::Unavailable;
    if (glxSwapKeeps())
        return KeepingPresent::Swap;
    Display* display = glXGetCurrentDisplay();
    return display && epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")
               ? KeepingPresent::CopyToWindow
               : KeepingPresent::Unavailable;
}

void copyBackBufferToWindow(int width, int height)
{
    glXCopySubBufferMESA(glXGetCurrentDisplay(), glXGetCurrentDrawable(), 0, 0, width, height);
}

bool windowSystemHoldsSize(int width, int height)
{
    const std::optional<std::pair<unsigned int, unsigned int>> held = heldWindowSize();
    return held && held->first == static_cast<unsigned int>(width) && held->second == static_cast<unsigned int>(height);
}

bool windowSystemHoldsWindow()
{
    return !glXGetCurrentDisplay() || !glXGetCurrentDrawable() || heldWindowSize().has_value();
}

} // namespace vx::platform
