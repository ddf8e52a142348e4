#pragma once

#include <string>

namespace vx {

// An event a dynamic object posts to itself once `remaining` seconds have passed.
struct EventTimer {
    float remaining = 0.0f;
    std::string event;
};

} // namespace vx
