#pragma once

#include <SDL2/SDL.h>

namespace vx::platform {

// The OpenGL context of one window. Every GL object holds it, so the context outlives them.
class GlContext {
public:
    GlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void makeCurrent() const;
    SDL_Window* window() const { return window_; }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

} // namespace vx::platform
