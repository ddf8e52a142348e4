#pragma once

#include <cstdint>

namespace vx::platform {

// One message of the main window, taken by the main loop one per pass.
struct WindowEvent {
    enum class Kind {
        Activated,     // the window got the input focus
        Deactivated,   // the window lost the input focus
        SizeChanged,   // the client area changed size (0 x 0 while minimised)
        SizeMoveEnded, // the user let go of the frame after dragging it
        SetCursor,     // the cursor entered the window: apply the cursor the game wants
        Exposed,       // the window's picture was covered or lost: show the frame again
        Quit,          // the window was closed or a quit was posted
    };

    Kind kind = Kind::Quit;
    int32_t width = 0;   // SizeChanged: new client width
    int32_t height = 0;  // SizeChanged: new client height
    bool inSizeMove = false; // SizeChanged: the user is still dragging the frame
    int32_t exitStatus = 0;  // Quit: the status the program ends with (a stop signal's is not 0)

    bool operator==(const WindowEvent&) const = default;
};

} // namespace vx::platform
