#pragma once

#include <array>
#include <cstdint>

namespace vx::platform {

// What a key press typed, with the modifiers and keyboard layout in effect when it was pressed.
struct KeyTranslation {
    enum class Kind {
        None,       // no character (function keys, modifiers, keypad with NumLock off)
        Characters, // `count` characters (1 or 2: a dead key that could not combine gives 2)
        DeadKey,    // an accent waiting for the next key
    };

    Kind kind = Kind::None;
    int count = 0;
    std::array<char32_t, 2> characters{};

    bool operator==(const KeyTranslation&) const = default;
};

// One buffered key event. Scan codes use the classic PC numbering: Escape 1, Enter 28, F12 0x58,
// extended keys with bit 7 set (right Ctrl 0x9D, Home 0xC7).
struct KeyEntry {
    uint8_t scanCode = 0;
    bool pressed = false;
    KeyTranslation translation; // presses only

    bool operator==(const KeyEntry&) const = default;
};

} // namespace vx::platform
