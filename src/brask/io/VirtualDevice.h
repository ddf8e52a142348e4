#pragma once

#include "brask/InputEvent.h"
#include "brask/io/InputDevice.h"

#include <deque>
#include <memory>

namespace vx {

// Replays events that other code queued (the choices of the unit pop-up menu) through the same
// path as the keyboard and the mouse.
class VirtualDevice : public InputDevice {
public:
    void queueEvent(const InputEvent& event) { queue_.push_back(event); }
    // Dispatches every queued event, oldest first, including those queued meanwhile.
    void poll(InputHandlerStack& stack) override;

    bool empty() const { return queue_.empty(); }

private:
    std::deque<InputEvent> queue_;
};

// The one virtual device, made by the application's start-up.
extern std::shared_ptr<VirtualDevice> virtualDevice;

} // namespace vx
