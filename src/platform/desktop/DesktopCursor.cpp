#include "platform/desktop/DesktopCursor.h"

#include "platform/desktop/SdlContext.h"

#include <SDL.h>

namespace vx::platform {

DesktopCursor::DesktopCursor(std::shared_ptr<SdlContext> context)
    : context_(std::move(context))
{
}

Point DesktopCursor::position()
{
    Point p;
    SDL_Window* window = context_->window();
    // Over the window SDL's own tracking is exact on every driver, including those that cannot
    // tell a global position; elsewhere ask the desktop.
    if (window && SDL_GetMouseFocus() == window) {
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetMouseState(&p.x, &p.y);
        p.x += x;
        p.y += y;
        return p;
    }
    SDL_GetGlobalMouseState(&p.x, &p.y);
    return p;
}

void DesktopCursor::setPosition(Point position)
{
    if (SDL_WarpMouseGlobal(position.x, position.y) == 0)
        return;
    // Drivers that cannot warp globally can still warp inside the window.
    if (SDL_Window* window = context_->window()) {
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_WarpMouseInWindow(window, position.x - x, position.y - y);
    }
}

void DesktopCursor::show(bool visible)
{
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace vx::platform
