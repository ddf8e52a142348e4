/*
 * Shows a start-up picture in a plain SDL window and turns SDL events and a timer into splash
 * events. open() makes the window, starts the tick clock and queues a first activation; show()
 * copies a picture into picture_, from which redraw() can repaint at any time. nextEvent() blocks
 * until there is something to return: queued events first, then due ticks, then SDL events that
 * translate() recognises. Repaints happen inside translate(), so the window is refreshed only
 * while the caller keeps asking for events.
 */
#include "platform/desktop/DesktopSplashWindow.h"

#include "platform/desktop/SdlContext.h"

#include <SDL.h>

#include <algorithm>

namespace vx::platform {

namespace {

// An SDL surface over the pixels of an image, which must outlive it.
SDL_Surface* surfaceOver(const ArgbImage& image)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels().data()), image.width(),
        image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_ARGB8888);
}

bool countedButton(Uint8 button)
{
    return button == SDL_BUTTON_LEFT || button == SDL_BUTTON_RIGHT || button == SDL_BUTTON_MIDDLE;
}

} // namespace

DesktopSplashWindow::DesktopSplashWindow(std::shared_ptr<SdlContext> context)
    : context_(std::move(context))
{
}

DesktopSplashWindow::~DesktopSplashWindow()
{
    // The body runs before the members go, so the context is still held while the window is
    // destroyed.
    if (window_)
        SDL_DestroyWindow(window_);
}

bool DesktopSplashWindow::open(const std::string& title, int width, int height, const ArgbImage& icon, int tickMs)
{
    // The close button must reach us as a request that we may refuse, not as the end of the program.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // A plain memory surface: SDL would otherwise put the window surface on a GPU renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_DisplayMode screen{};
    const bool known = SDL_GetDesktopDisplayMode(0, &screen) == 0;
    // A picture exactly the size of the first display, such as 1920 x 1080 on a 1920 x 1080
    // screen, covers it without a frame; any other size gets a centred, framed window.
    borderless_ = known && screen.w == width && screen.h == height;
    Uint32 flags = SDL_WINDOW_SHOWN;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (borderless_) {
        flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP;
        x = 0;
        y = 0;
    }
    window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!window_) {
        error_ = SDL_GetError();
        return false;
    }
    width_ = width;
    height_ = height;
    // With a period of 0 a tick would be due at every call, and nextEvent() would never get to
    // SDL's events.
    tickMs_ = std::max(1, tickMs);
    nextTick_ = SDL_GetTicks64() + static_cast<uint64_t>(tickMs_);
    if (icon.width() > 0 && icon.height() > 0) {
        if (SDL_Surface* surface = surfaceOver(icon)) {
            SDL_SetWindowIcon(window_, surface);
            SDL_FreeSurface(surface);
        }
    }
    // Opaque black until show() brings a picture, so an early repaint has something to draw.
    picture_ = ArgbImage(width, height, 0xff000000u);
    redraw();
    SDL_RaiseWindow(window_);
    // Shown and raised, the window counts as activated: a window manager that keeps new windows
    // from taking the focus would otherwise hold back whatever waits for the activation.
    pending_.push_back({SplashEvent::Kind::Activated});
    return true;
}

Rect DesktopSplashWindow::clientPlacement() const
{
    if (!window_)
        return {};
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // The right and bottom edges are position plus size: x = 100 with a width of 640 gives 740.
    return {x, y, x + width_, y + height_};
}

void DesktopSplashWindow::show(const ArgbImage& picture)
{
    if (!window_)
        return;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // A smaller picture is filled up with black and a larger one is cut off at the right
            // and bottom; nothing is scaled. The alpha bits are forced on, so the stored picture
            // is opaque.
            const bool inside = x < picture.width() && y < picture.height();
            picture_.setPixel(x, y, inside ? (picture.pixel(x, y) | 0xff000000u) : 0xff000000u);
        }
    }
    redraw();
}

void DesktopSplashWindow::redraw()
{
    // Fetched anew each time, because SDL's window surface becomes invalid when the window is
    // resized.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    SDL_Surface* source = surfaceOver(picture_);
    if (target && source) {
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(window_);
    }
    if (source)
        SDL_FreeSurface(source);
}

ArgbImage DesktopSplashWindow::contents() const
{
    ArgbImage image(width_, height_);
    SDL_Surface* source = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!source)
        return image;
    // This time the surface is the target: the blit writes through it straight into image, which
    // is why it must be freed before image is returned.
    SDL_Surface* target = surfaceOver(image);
    if (target) {
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        // The window surface may differ in size from what open() asked for, so only the part both
        // share is copied.
        const SDL_Rect area{0, 0, std::min(width_, source->w), std::min(height_, source->h)};
        SDL_BlitSurface(source, &area, target, nullptr);
        SDL_FreeSurface(target);
    }
    return image;
}

bool DesktopSplashWindow::translate(const SDL_Event& event, SplashEvent& out)
{
    const Uint32 id = SDL_GetWindowID(window_);
    switch (event.type) {
    // A quit concerns the whole program and carries no window, so it is taken before any window
    // check.
    case SDL_QUIT:
        out.kind = SplashEvent::Kind::Quit;
        return true;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != id)
            return false;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.kind = SplashEvent::Kind::Activated;
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            out.kind = SplashEvent::Kind::CloseRequested;
            return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Handled here in full; false makes nextEvent() go on waiting.
            redraw();
            return false;
        default:
            return false;
        }
    case SDL_KEYDOWN:
        // Escape counts as a close request, but holding it down asks only once.
        if (event.key.windowID != id || event.key.repeat || event.key.keysym.sym != SDLK_ESCAPE)
            return false;
        out.kind = SplashEvent::Kind::CloseRequested;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.windowID != id || !countedButton(event.button.button))
            return false;
        out.kind = event.type == SDL_MOUSEBUTTONDOWN ? SplashEvent::Kind::ButtonDown : SplashEvent::Kind::ButtonUp;
        return true;
    default:
        return false;
    }
}

SplashEvent DesktopSplashWindow::nextEvent()
{
    if (!pending_.empty()) {
        const SplashEvent event = pending_.front();
        pending_.pop_front();
        return event;
    }
    for (;;) {
        const uint64_t now = SDL_GetTicks64();
        // Looked at before SDL's queue, so a stream of mouse movement cannot hold back the ticks.
        if (now >= nextTick_) {
            // A late tick is not made up for: the next one is a whole period away.
            const uint64_t period = static_cast<uint64_t>(tickMs_);
            // With a period of 50 and a tick due at 1000, waking at 1010 sets the next to 1050 and
            // keeps the rhythm; waking at 1070 sets it to 1120.
            nextTick_ = now >= nextTick_ + period ? now + period : nextTick_ + period;
            return {SplashEvent::Kind::Tick};
        }
        SDL_Event event;
        // The wait is at least 1 ms, as now is below nextTick_ here. After a timeout or an event
        // of no interest the loop takes the time again, so the tick still comes when due.
        if (SDL_WaitEventTimeout(&event, static_cast<int>(nextTick_ - now)) == 1) {
            SplashEvent out;
            if (window_ && translate(event, out))
                return out;
        }
    }
}

} // namespace vx::platform
