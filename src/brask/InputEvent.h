#pragma once

#include <cstdint>

namespace vx {

// One input event as the devices deliver it: a type and three words whose meaning depends on it.
struct InputEvent {
    enum Type : int32_t {
        keyDown = 0,        // a: scan code, c: the character the key typed (Unicode), 0 when none
        keyUp = 1,          // a: scan code
        leftDown = 2,       // a, b: cursor position (screen)
        leftUp = 3,         // a, b: cursor position
        rightDown = 4,      // a, b: cursor position
        rightUp = 5,        // a, b: cursor position
        cursorPosition = 6, // a, b: cursor position, sent once by the first mouse poll
        mouseMove = 7,      // a, b: movement since the last read (device units)
        wheel = 8,          // a: wheel movement since the last read, 120 per notch
        unitChosen = 9,     // a: the chosen pop-up menu item's number, b: the unit id of the menu
        hexChosen = 10,     // a, b: the hex of the pop-up menu (its item 0 was chosen)
    };

    int32_t type = 0;
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;

    bool operator==(const InputEvent&) const = default;
};

} // namespace vx
