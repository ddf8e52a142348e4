#pragma once

#include "platform/desktop/gl/GlSwap.h"

#include <SDL2/SDL.h>

namespace vx::platform {

// The OpenGL context of one window. Every GL object holds it, so the context outlives them.
class GlContext {
public:
    // keeping: how the window can be shown and still leave the frame in its back buffer.
    GlContext(SDL_Window* window, SDL_GLContext context, KeepingPresent keeping = KeepingPresent::Unavailable)
        : window_(window), context_(context), keeping_(keeping)
    {
    }
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    void makeCurrent() const;
    SDL_Window* window() const { return window_; }
    KeepingPresent keepingPresent() const { return keeping_; }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
    KeepingPresent keeping_;
};

} // namespace vx::platform
