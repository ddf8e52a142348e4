#pragma once

#include "brask/io/ObjectBinder.h"

namespace vx {

class WindowEventObject;

// One step of a window's reaction to a named event: animations, a posted event, a sound or a
// timer. Actions hold no state of their own and are shared between copies of a window.
class WindowEventAction : public Persistable {
public:
    static constexpr const char* staticClassName = "WindowEventAction";
    virtual void execute(WindowEventObject& window) = 0;
};

} // namespace vx
