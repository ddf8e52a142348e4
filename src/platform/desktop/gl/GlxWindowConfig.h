#pragma once

#include <SDL2/SDL.h>

namespace vx::platform {

// The GLX configuration of the main window and of its context under X11. Left to SDL, the window
// and its context take the first configuration GLX sorts for the attributes asked, and GLX sorts
// the deepest depth buffer first: 32 bits on Mesa, where the engine draws with 16. The window's
// depth buffer and the renderer's kept copy of it (each as large as the screen's pixels) then take
// twice what they need. So the window is given the visual of the first configuration whose depth
// buffer has the engine's 16 bits and no stencil, and its context is made from the configuration
// of the window's visual, which is also what GLX asks of a context and its drawable. Where the X
// server offers no such configuration, or GLX cannot make the context, SDL's own choice stands.
class GlxWindowConfig {
public:
    static constexpr int depthBits = 16;

    // Before the main window is made, under SDL's X11 driver with GLX (not EGL): names the chosen
    // configuration's visual to SDL for the next window. False, naming none, where there is none.
    static bool chooseForNextWindow();
    // The window's OpenGL 3.3 core context made current, from the configuration of its visual;
    // null (nothing made) where the window is not an X11 window drawn through GLX, or GLX refuses.
    static SDL_GLContext createContext(SDL_Window* window);
};

} // namespace vx::platform
