#pragma once

#include "brask/InputEvent.h"

#include <memory>
#include <string>

namespace vx {

// One state of the game's input: handlers sit on the InputHandlerStack and see events from the
// top down.
class InputHandler {
public:
    virtual ~InputHandler() = default;

    // The handler's name for the log.
    virtual std::string name() const = 0;
    // Returns true when the event was consumed. To change the stack, set pushFlag with the handler
    // in pushOut, and/or name a label in popLabel to unwind to; the stack clears all three before
    // each call and applies them after the dispatch.
    virtual bool handle(const InputEvent& event, std::shared_ptr<InputHandler>& pushOut, bool& pushFlag,
                        std::string& popLabel) = 0;
    // Called before the handler goes on the stack; false refuses the push.
    virtual bool activate() { return true; }
    // Called when the handler leaves the stack.
    virtual void deactivate() {}
    // Two flags for the code that drives the handlers; the stack itself never asks for them.
    // True for handlers that wait for the player to choose a unit or hex on the map (moving a
    // unit, choosing its target, the unit pop-up).
    virtual bool choosesOnMap() const { return false; }
    // No handler answers true yet.
    virtual bool secondFlag() const { return false; }

    // Set by the handler to leave the stack after the current dispatch.
    bool done = false;
};

} // namespace vx
