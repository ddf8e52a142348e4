/*
 * Turns key, mouse and wheel events into changes of currentCamera. Movement keys go through
 * cameraMoveCode into heldKeys, from which steer sets the camera's scrolling flag and direction;
 * these events are left for other handlers, while the ones acted on further down are consumed.
 * Pressing Shift hides the cursor and stores its position, and until a Shift release mouse moves
 * pan the camera and put the cursor back there. The map key pushes a CameraOrthoInputHandler.
 */
#include "app/game/CameraInputHandler.h"

#include "app/game/CameraOrthoInputHandler.h"
#include "brask/Camera.h"
#include "brask/InputEvent.h"
#include "brask/Trace.h"
#include "platform/Platform.h"

#include <algorithm>

namespace vx {

std::optional<int32_t> CameraInputHandler::cameraMoveCode(int32_t scanCode)
{
    switch (scanCode) {
    case 0x11: // W
    case 0xC8: // up arrow
        return Camera::scrollForward;
    case 0x20: // D
    case 0xCD: // right arrow
        return Camera::scrollRight;
    case 0x1F: // S
    case 0xD0: // down arrow
        return Camera::scrollBack;
    case 0x1E: // A
    case 0xCB: // left arrow
        return Camera::scrollLeft;
    case 0x0D: // =
    case 0xC9: // page up
        return Camera::scrollUp;
    case 0x0C: // -
    case 0xD1: // page down
        return Camera::scrollDown;
    default:
        return std::nullopt;
    }
}

std::optional<int32_t> CameraInputHandler::combineMoveCodes(int32_t newest, int32_t previous)
{
    // Forward, right, back and left are 0, 2, 4 and 6; the diagonal between two neighbours is
    // the odd number between them (7 between left and forward).
    const bool planar = newest >= 0 && newest <= 6 && previous >= 0 && previous <= 6 && newest % 2 == 0 &&
                        previous % 2 == 0;
    if (!planar)
        return std::nullopt;
    // Neighbours differ by 2, so their diagonal is one above the lower: right 2 and back 4 give 3.
    // Sorting first makes the order of the key presses irrelevant.
    const int32_t low = std::min(newest, previous);
    const int32_t high = std::max(newest, previous);
    if (high - low == 2)
        return low + 1;
    // Left 6 and forward 0 are neighbours across the wrap, where low + 1 would give 1, the
    // diagonal between forward and right.
    if (low == 0 && high == 6)
        return Camera::scrollForwardLeft;
    // Opposite directions, such as 0 and 4, have no diagonal.
    return std::nullopt;
}

void CameraInputHandler::steer() const
{
    if (!currentCamera)
        return;
    if (heldKeys.empty()) {
        currentCamera->edgeScrolling = false;
        return;
    }
    // Only the two newest directions count. With forward, right and then left held, left 6 and
    // right 2 do not combine, so value_or keeps left.
    int32_t direction = heldKeys.back();
    if (heldKeys.size() >= 2)
        direction = combineMoveCodes(heldKeys.back(), heldKeys[heldKeys.size() - 2]).value_or(direction);
    currentCamera->edgeScrolling = true;
    currentCamera->scrollDirection = direction;
}

bool CameraInputHandler::handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                                std::string&)
{
    const bool keyEvent = event.type == InputEvent::keyDown || event.type == InputEvent::keyUp;
    if (keyEvent) {
        if (const std::optional<int32_t> direction = cameraMoveCode(event.a)) {
            // Erasing first keeps each direction in the list once: a repeated key-down moves it to
            // the end, a key-up just removes it.
            std::erase(heldKeys, *direction);
            if (event.type == InputEvent::keyDown)
                heldKeys.push_back(*direction);
            steer();
            // Other handlers may want the same keys.
            return false;
        }
    }
    const bool shift = keyEvent && (event.a == leftShift || event.a == rightShift);
    if (event.type == InputEvent::keyDown && event.a == mapKey) {
        pushOut = std::make_shared<CameraOrthoInputHandler>();
        pushFlag = true;
        return true;
    }
    platform::Cursor& cursor = platform::Platform::instance().cursor();
    if (event.type == InputEvent::keyDown && shift) {
        // A repeated press while hidden must not pin the cursor somewhere new.
        if (!cursorHidden) {
            savedCursorPosition = cursor.position();
            cursor.show(false);
            Trace::print("shift key hide cursor");
            cursorHidden = true;
        }
        return true;
    }
    if (cursorHidden) {
        if (event.type == InputEvent::keyUp && shift) {
            cursor.setPosition(savedCursorPosition);
            cursor.show(true);
            Trace::print("shift key show cursor");
            cursorHidden = false;
            return true;
        }
        if (event.type == InputEvent::mouseMove) {
            // Without this the hidden cursor would drift away from the saved position as the mouse
            // moves.
            cursor.setPosition(savedCursorPosition);
            if (currentCamera)
                currentCamera->pan(event.a, event.b);
            return true;
        }
    }
    if (event.type == InputEvent::wheel) {
        if (currentCamera)
            currentCamera->zoom(-event.a);
        return true;
    }
    return false;
}

} // namespace vx
