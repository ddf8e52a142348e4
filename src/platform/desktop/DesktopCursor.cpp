#include "platform/desktop/DesktopCursor.h"

#include "platform/desktop/SdlContext.h"

#include <SDL.h>

namespace vx::platform {

DesktopCursor::DesktopCursor(std::shared_ptr<SdlContext> context)
    : context_(std::move(context))
{
}

DesktopCursor::~DesktopCursor()
{
    if (image_) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(image_);
    }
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

bool DesktopCursor::setImage(const std::vector<uint32_t>& pixels, int width, int height, Point hotSpot)
{
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height) ||
        hotSpot.x < 0 || hotSpot.y < 0 || hotSpot.x >= width || hotSpot.y >= height)
        return false;
    // SDL copies the pixels into the cursor, so the surface may borrow them.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return false;
    SDL_Cursor* made = SDL_CreateColorCursor(surface, hotSpot.x, hotSpot.y);
    SDL_FreeSurface(surface);
    if (!made)
        return false;
    SDL_SetCursor(made);
    if (image_)
        SDL_FreeCursor(image_);
    image_ = made;
    return true;
}

} // namespace vx::platform
