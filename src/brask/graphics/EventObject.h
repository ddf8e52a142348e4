#pragma once

#include <string>

namespace vx {

// What an object in the world offers to be told of named events: the animation controller
// reports the end of a watched animation through it. World objects implement it.
class EventObject {
public:
    virtual ~EventObject() = default;
    // Runs the handlers of the named event.
    virtual void fireEvent(const std::string& name) = 0;
};

} // namespace vx
