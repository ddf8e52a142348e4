/*
 * Each poll reads the mouse and the platform's cursor, then dispatches events for what differs
 * from the previous poll. Button and wheel events need a successful or overflowed read; the first
 * cursor position is sent whatever the read gave.
 */
#include "brask/io/MouseDevice.h"

#include "brask/InputHandlerStack.h"
#include "brask/Trace.h"
#include "platform/Platform.h"

namespace vx {

MouseDevice::MouseDevice(std::shared_ptr<platform::Mouse> mouse)
    : mouse_(std::move(mouse))
{
    if (!mouse_)
        return;
    mouse_->acquire();
    // Gives poll a state to compare with, so a button already held now is not reported as a fresh
    // press.
    platform::MouseState state;
    if (mouse_->read(state) == platform::InputResult::Ok)
        lastState_ = state;
}

void MouseDevice::poll(InputHandlerStack& stack)
{
    if (!mouse_)
        return;

    platform::MouseState state;
    const platform::InputResult result = mouse_->read(state);
    const platform::Point cursor = platform::Platform::instance().cursor().position();

    if (firstPoll_)
        stack.dispatch({InputEvent::cursorPosition, cursor.x, cursor.y, 0});

    if (result == platform::InputResult::Ok || result == platform::InputResult::BufferOverflow) {
        errorReported_ = false;
        // The cursor decides whether a move is sent, but the event carries the mouse's own dx and
        // dy.
        if (!firstPoll_ && cursor != lastCursor_)
            stack.dispatch({InputEvent::mouseMove, state.dx, state.dy, 0});
        // A change from 0 to 0x80 sends leftDown, and back to 0 leftUp.
        if (state.buttons[0] != lastState_.buttons[0]) {
            const int32_t type = (state.buttons[0] & 0x80) ? InputEvent::leftDown : InputEvent::leftUp;
            stack.dispatch({type, cursor.x, cursor.y, 0});
        }
        if (state.buttons[1] != lastState_.buttons[1]) {
            const int32_t type = (state.buttons[1] & 0x80) ? InputEvent::rightDown : InputEvent::rightUp;
            stack.dispatch({type, cursor.x, cursor.y, 0});
        }
        if (state.wheel != 0)
            stack.dispatch({InputEvent::wheel, state.wheel, 0, 0});
        // Not updated on a failed read, so a button change during the failure shows up at the next
        // good one.
        lastState_ = state;
    } else if (!mouse_->acquire() && !errorReported_) {
        // Reported once until the mouse reads again, not every frame.
        errorReported_ = true;
        Trace::print("error reading mouse device");
    }

    lastCursor_ = cursor;
    firstPoll_ = false;
}

} // namespace vx
