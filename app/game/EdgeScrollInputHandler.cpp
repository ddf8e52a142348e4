/*
 * Turns mouse moves into edge scrolling of the current camera. Each move reads the cursor's
 * position afresh, marks the edges it touches, turns the marks into a direction and compares that
 * with the scroll in progress. Only a difference starts, redirects or ends the scroll, so the
 * camera's fields are written on changes alone.
 */
#include "app/game/EdgeScrollInputHandler.h"

#include "app/DisplaySettings.h"
#include "brask/Camera.h"
#include "brask/InputEvent.h"
#include "brask/Trace.h"
#include "platform/Platform.h"
#include "ui/ScreenRect.h"
#include "ui/WindowManager.h"

namespace vx {

int32_t EdgeScrollInputHandler::edgeFlags(const platform::Point& cursor, const platform::Rect& screen)
{
    int32_t flags = 0;
    // Right and bottom are exclusive: on a screen from 0 to 1920, x 0 gives left and x 1919 gives
    // right, while 1 to 1918 give neither.
    if (cursor.y < screen.top + 1)
        flags |= top;
    if (cursor.x < screen.left + 1)
        flags |= left;
    if (cursor.x >= screen.right - 1)
        flags |= right;
    if (cursor.y >= screen.bottom - 1)
        flags |= bottom;
    return flags;
}

std::optional<int32_t> EdgeScrollInputHandler::edgeScrollDirection(int32_t flags, bool fullScreen)
{
    // No direction also ends a scroll still running from full screen, at the next mouse move.
    if (!fullScreen)
        return std::nullopt;
    const bool up = (flags & top) != 0;
    const bool east = (flags & right) != 0;
    const bool down = (flags & bottom) != 0;
    const bool west = (flags & left) != 0;
    // Corners come before single edges, or the top right corner (flags 1 + 2 = 3) would scroll
    // straight forward.
    if (up && east)
        return Camera::scrollForwardRight;
    if (east && down)
        return Camera::scrollBackRight;
    if (down && west)
        return Camera::scrollBackLeft;
    if (up && west)
        return Camera::scrollForwardLeft;
    if (up)
        return Camera::scrollForward;
    if (east)
        return Camera::scrollRight;
    if (down)
        return Camera::scrollBack;
    if (west)
        return Camera::scrollLeft;
    return std::nullopt;
}

bool EdgeScrollInputHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>&, bool&, std::string&)
{
    if (event.type != InputEvent::mouseMove)
        return false;
    const platform::Point cursor = platform::Platform::instance().cursor().position();
    std::optional<int32_t> direction =
        edgeScrollDirection(edgeFlags(cursor, ScreenRect::instance()->rect()), DisplaySettings::instance()->fullScreen);
    // Reaching an edge is this handler's press: while a dialog or the help holds the input, as
    // no key or wheel moves the map then, no edge starts a scroll (leaving one still ends it).
    if (direction && !(scrolling && scrollDirection == *direction) && WindowManager::instance()->holdsInput())
        direction.reset();
    if (direction) {
        // A changed direction goes on below and overwrites the old one, with no stop in between.
        if (scrolling && scrollDirection == *direction)
            return false;
        Trace::print("start scroll %d", *direction);
        scrolling = true;
        scrollDirection = *direction;
        if (currentCamera) {
            currentCamera->edgeScrolling = true;
            currentCamera->scrollDirection = *direction;
        }
    } else if (scrolling) {
        scrolling = false;
        if (currentCamera)
            currentCamera->edgeScrolling = false;
        Trace::print("stop scroll");
    }
    return false;
}

} // namespace vx
