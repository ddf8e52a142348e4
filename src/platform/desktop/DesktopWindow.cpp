#include "platform/desktop/DesktopWindow.h"

#include "platform/desktop/SdlContext.h"
#include "platform/desktop/XServerErrors.h"
#include "platform/desktop/gl/GlxWindowConfig.h"

#include <SDL.h>

#include <algorithm>

namespace vx::platform {

namespace {

struct Borders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The frame around the client area; nothing when the window manager does not tell.
Borders bordersOf(SDL_Window* window, Window::Style style)
{
    Borders b;
    if (style == Window::Style::Decorated && SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0)
        b = {};
    return b;
}

} // namespace

DesktopWindow::DesktopWindow(std::shared_ptr<SdlContext> context)
    : context_(std::move(context))
{
}

std::vector<std::string> DesktopWindow::takeProblems()
{
    return XServerErrors::instance().takeProblems();
}

SDL_Window* DesktopWindow::sdlWindow() const
{
    return context_->window();
}

bool DesktopWindow::isOpen() const
{
    return context_->window() != nullptr;
}

bool DesktopWindow::open(const std::string& title, Style style, const Rect& placement)
{
    if (isOpen()) {
        error_ = "the main window is already open";
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The device draws straight into the window when its back buffer is of the window's size,
    // which then needs depth of its own (the engine's is 16 bits); stencil is never used.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    // GLX would give it the deepest depth buffer it has (a 16-bit one is only the minimum asked).
    GlxWindowConfig::chooseForNextWindow();

    Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL;
    flags |= style == Style::Borderless ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), placement.left, placement.top, placement.width(),
                                          placement.height(), flags);
    if (!window) {
        error_ = std::string("unable to create the window: ") + SDL_GetError();
        return false;
    }
    style_ = style;
    context_->setWindow(window);
    XServerErrors::instance().learnFrameRequests(window);
    if (context_->minimumWidth() > 0 || context_->minimumHeight() > 0)
        context_->keepMinimumSize(context_->minimumWidth(), context_->minimumHeight());
    // Text input gives each key press the characters it types.
    SDL_StartTextInput();
    return true;
}

void DesktopWindow::show()
{
    if (SDL_Window* window = context_->window()) {
        SDL_ShowWindow(window);
        SDL_RaiseWindow(window);
    }
}

void DesktopWindow::hide()
{
    if (SDL_Window* window = context_->window())
        SDL_HideWindow(window);
}

void DesktopWindow::setTitle(const std::string& title)
{
    if (SDL_Window* window = context_->window())
        SDL_SetWindowTitle(window, title.c_str());
}

void DesktopWindow::setIcon(const uint32_t* argb, int width, int height)
{
    SDL_Window* window = context_->window();
    if (!window || !argb || width <= 0 || height <= 0)
        return;
    // SDL copies the pixels into the window system's icon; the surface only borrows them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32,
        width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void DesktopWindow::setStyle(Style style)
{
    SDL_Window* window = context_->window();
    if (!window || style == style_)
        return;
    style_ = style;
    if (style == Style::Borderless) {
        // The full-screen request is carried out by the window manager. Without one the window
        // keeps its size while SDL reports, and announces, the screen's: the game would lay out
        // for a screen its window does not have. Covering the screen first makes the two the same.
        const Rect screen = screenRect();
        SDL_SetWindowPosition(window, screen.left, screen.top);
        SDL_SetWindowSize(window, screen.width(), screen.height());
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowResizable(window, SDL_TRUE);
    }
}

void DesktopWindow::place(const Rect& placement)
{
    SDL_Window* window = context_->window();
    // A full-screen window always covers its screen.
    if (!window || style_ == Style::Borderless)
        return;
    const Borders b = bordersOf(window, style_);
    SDL_SetWindowPosition(window, placement.left + b.left, placement.top + b.top);
    SDL_SetWindowSize(window, std::max(1, placement.width() - b.left - b.right),
                      std::max(1, placement.height() - b.top - b.bottom));
}

void DesktopWindow::keepMinimumSize(int width, int height)
{
    context_->keepMinimumSize(width, height);
}

Rect DesktopWindow::windowRect() const
{
    SDL_Window* window = context_->window();
    if (!window)
        return {};
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    const Borders b = bordersOf(window, style_);
    return {x - b.left, y - b.top, x + width + b.right, y + height + b.bottom};
}

Rect DesktopWindow::clientRect() const
{
    SDL_Window* window = context_->window();
    if (!window)
        return {};
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // Below the minimum only until the X server carried out its putting back (SdlContext): the
    // game lays out for the minimum, and the window shows what fits. A minimised window is 0 x 0.
    if (width > 0 && height > 0) {
        width = std::max(width, context_->minimumWidth());
        height = std::max(height, context_->minimumHeight());
    }
    return {0, 0, width, height};
}

Point DesktopWindow::clientOrigin() const
{
    SDL_Window* window = context_->window();
    if (!window)
        return {};
    // SDL places windows by their client area.
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    return {x, y};
}

Rect DesktopWindow::screenRect() const
{
    SDL_Window* window = context_->window();
    int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0)
        display = 0;
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0)
        return {0, 0, 1024, 768};
    return {bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
}

std::optional<WindowEvent> DesktopWindow::nextEvent()
{
    context_->pump();
    auto& events = context_->windowEvents();
    if (events.empty())
        return std::nullopt;
    WindowEvent event = events.front();
    events.pop_front();
    return event;
}

void DesktopWindow::postQuit()
{
    // Behind every message SDL already holds.
    context_->pump();
    context_->windowEvents().push_back({WindowEvent::Kind::Quit});
}

bool DesktopWindow::flash(int /*count*/)
{
    SDL_Window* window = context_->window();
    if (!window)
        return false;
    const bool wasActive = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
#if SDL_VERSION_ATLEAST(2, 0, 16)
    // Drivers without a way to flash (the offscreen one) refuse; the window then simply stays as it is.
    SDL_FlashWindow(window, SDL_FLASH_UNTIL_FOCUSED);
#endif
    return wasActive;
}

} // namespace vx::platform
