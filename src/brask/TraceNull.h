/*
 * Discards what it is given, silencing a channel without emptying its slot.
 */
#pragma once

#include "brask/TraceOutput.h"

namespace vx {

class TraceNull : public TraceOutput {
public:
    void write(std::string_view) override {}
};

} // namespace vx
