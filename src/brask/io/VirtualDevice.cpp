/*
 * Feeds queued input events to the handler stack.
 */
#include "brask/io/VirtualDevice.h"

#include "brask/InputHandlerStack.h"

namespace vx {

std::shared_ptr<VirtualDevice> virtualDevice;

void VirtualDevice::poll(InputHandlerStack& stack)
{
    while (!queue_.empty()) {
        // Copied and removed before dispatch, so a handler can queue more events meanwhile.
        const InputEvent event = queue_.front();
        queue_.pop_front();
        stack.dispatch(event);
    }
}

} // namespace vx
