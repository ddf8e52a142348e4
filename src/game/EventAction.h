#pragma once

#include "brask/io/ObjectBinder.h"

namespace vx {

class EventObject;

// One step of a world object's reaction to a named event: each kind calls one operation of the
// object. Actions hold no state of their own and are shared between copies of an object.
class EventAction : public Persistable {
public:
    static constexpr const char* staticClassName = "EventAction";
    virtual void execute(EventObject& target) = 0;
};

} // namespace vx
