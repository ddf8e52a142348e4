#pragma once

#include "brask/Trace.h"

namespace vx::fuzz {

// Hostile input makes the code under test trace a lot; the log would only slow the fuzzer down.
inline void quietTrace()
{
    static const bool done = [] {
        Trace::instance()->setChannel(1, Trace::instance()->nullSink());
        return true;
    }();
    (void)done;
}

} // namespace vx::fuzz
