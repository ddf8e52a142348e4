#pragma once

// The floor program's window, for the client benchmarks to measure the client beside.
#include "bench/app/OutpostClient.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdlib>

namespace vx::bench {

// The floor program's window: SDL2 on the run's video driver and an OpenGL 3.3 core context made as
// a plain program makes one (the window with a depth and stencil buffer of its own), and nothing
// of ours.
class FloorWindow {
public:
    FloorWindow()
    {
        setenv("SDL_VIDEODRIVER", vx::bench::videoDriver(), 1);
        keepDisplayOpen();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        video_ = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window_ = SDL_CreateWindow("floor", 0, 0, frameWidth, frameHeight,
            SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
        if (!window_)
            return;
        SDL_ShowWindow(window_);
        context_ = SDL_GL_CreateContext(window_);
        if (!context_)
            return;
        SDL_GL_SetSwapInterval(0);
        clearColor_ = reinterpret_cast<ClearColorFunction>(SDL_GL_GetProcAddress("glClearColor"));
        clear_ = reinterpret_cast<ClearFunction>(SDL_GL_GetProcAddress("glClear"));
        finish_ = reinterpret_cast<FinishFunction>(SDL_GL_GetProcAddress("glFinish"));
        if (clearColor_)
            clearColor_(0.0f, 0.0f, 0.0f, 1.0f);
    }
    ~FloorWindow()
    {
        if (context_)
            SDL_GL_DeleteContext(context_);
        if (window_)
            SDL_DestroyWindow(window_);
        if (video_)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    FloorWindow(const FloorWindow&) = delete;
    FloorWindow& operator=(const FloorWindow&) = delete;

    bool ready() const { return context_ && clear_ && clearColor_ && finish_; }
    // One full-screen clear and swap, waited for: the offscreen driver's swap shows nothing, and
    // a clear nobody waits for would never be drawn.
    void frame()
    {
        clear_(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window_);
        finish_();
    }

private:
    using ClearColorFunction = void(APIENTRY*)(GLfloat, GLfloat, GLfloat, GLfloat);
    using ClearFunction = void(APIENTRY*)(GLbitfield);
    using FinishFunction = void(APIENTRY*)();
    bool video_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    ClearColorFunction clearColor_ = nullptr;
    ClearFunction clear_ = nullptr;
    FinishFunction finish_ = nullptr;
};

} // namespace vx::bench
