#pragma once

#include <SDL2/SDL.h>

namespace vx::platform {

// How the current context's window can be shown and still leave the frame in its back buffer.
enum class KeepingPresent {
    // No way the window system promises.
    Unavailable,
    // The swap itself, as the window system promises: a surface that is never swapped (an EGL
    // pixel buffer), an EGL window whose swap preserves its buffer (asked for here where the
    // configuration offers it), or a GLX window whose configuration copies at the swap.
    Swap,
    // A copy of the back buffer to the window in place of the swap (GLX_MESA_copy_sub_buffer),
    // which leaves the back buffer alone.
    CopyToWindow,
};
KeepingPresent keepingPresentOf(SDL_Window* window);

// The whole back buffer copied to the window in place of a swap (KeepingPresent::CopyToWindow).
void copyBackBufferToWindow(int width, int height);

// Whether the X server holds the current context's window at this size now (a round trip; false
// where the context draws into no X window). After a size change the window system's buffers
// follow the window only at a swap made at its new size: a copy to the window before that names a
// region they do not hold yet, which the X server refuses.
bool windowSystemHoldsSize(int width, int height);

// Whether the X server still holds the current context's window (a round trip; true where the
// context draws into no X window). A window gone is also refused, as XServerErrors counts.
bool windowSystemHoldsWindow();

} // namespace vx::platform
