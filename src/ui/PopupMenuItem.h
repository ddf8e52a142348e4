#pragma once

#include <cstdint>
#include <string>

namespace vx {

// One line of a pop-up menu: id 0 stands for the hex itself, any other for one of the opener's
// objects (in the game a unit).
struct PopupMenuItem {
    int32_t id = 0;
    std::string text;
};

} // namespace vx
