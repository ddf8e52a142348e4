/*
 * Collects mouse movement and button changes between reads; read() pumps, hands over the sums and
 * starts new ones.
 */
#include "platform/desktop/DesktopMouse.h"

#include "platform/desktop/SdlContext.h"

namespace vx::platform {

DesktopMouse::DesktopMouse(std::shared_ptr<SdlContext> context)
    : context_(std::move(context))
{
}

void DesktopMouse::setButton(int index, bool pressed)
{
    // index must lie within 0 to 3.
    const auto i = static_cast<size_t>(index);
    down_[i] = pressed;
    if (pressed)
        pressedSinceRead_[i] = true;
}

InputResult DesktopMouse::read(MouseState& state)
{
    context_->pump();
    state = pending_;
    for (size_t i = 0; i < down_.size(); ++i)
        state.buttons[i] = (down_[i] || pressedSinceRead_[i]) ? 0x80 : 0;
    // down_ is kept, so a held button goes on reading as 0x80.
    pending_ = {};
    pressedSinceRead_ = {};
    return InputResult::Ok;
}

} // namespace vx::platform
