#pragma once

// The input-handler stack of a test whose handlers go on top of the "base" label: switched on
// from there at set-up, and at tear-down taken back to it and switched off, as a fresh process
// has it.

#include "brask/InputHandlerStack.h"

namespace vx::test {

inline void startInputAtBase()
{
    InputHandlerStack& input = *InputHandlerStack::instance();
    input.setActive(true);
    input.setLabel("base");
    input.processPending();
}

inline void stopInputAtBase()
{
    InputHandlerStack& input = *InputHandlerStack::instance();
    input.popToLabel("base");
    input.processPending();
    input.setActive(false);
}

} // namespace vx::test
